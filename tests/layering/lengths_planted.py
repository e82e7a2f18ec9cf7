#!/usr/bin/env python3
"""The length check finds what it is there to find: in a small tree of its own, a file of the
bound's length passes, one a line longer is named with its length, and the state object's
header may be longer.

Usage: lengths_planted.py LENGTHS-SCRIPT
"""
import os
import subprocess
import sys
import tempfile

FILES = {
    'low/AtTheBound.cpp': 800,
    'low/tests/OneLineOver.cpp': 801,
    'state/core/clsStateMain.h': 1200,
}


def main(script):
    with tempfile.TemporaryDirectory() as root:
        for path, lines in FILES.items():
            os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
            with open(os.path.join(root, path), 'w') as out:
                out.write('// a line\n' * lines)
        run = subprocess.run([sys.executable, script, root], capture_output=True, text=True)
    expected = ['low/tests/OneLineOver.cpp: 801 lines, over 800: split it into files by topic']
    if run.returncode != 1 or run.stdout.splitlines() != expected:
        return f'the planted lengths were not told as they should be (exit {run.returncode}):\n{run.stdout}'
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1]))
