#!/usr/bin/env python3
"""The length check finds what it is there to find: in a small tree of its own, a file of the
bound's length passes, one a line longer is named with its length, and the state object's
header may be longer; a page's line of the bound's characters passes, and one a character
longer is named with its file, its number and its length.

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
# Each page: the characters of its lines, one a line.
PAGES = {
    'docs/AtTheBound.md': [20, 1000, 20],
    'docs/low/OneLineOver.md': [20, 20, 1001],
}


def main(script):
    with tempfile.TemporaryDirectory() as root:
        for path, lines in FILES.items():
            os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
            with open(os.path.join(root, path), 'w') as out:
                out.write('// a line\n' * lines)
        for path, lines in PAGES.items():
            os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
            with open(os.path.join(root, path), 'w') as out:
                out.write(''.join('a' * characters + '\n' for characters in lines))
        run = subprocess.run([sys.executable, script, root], capture_output=True, text=True)
    expected = ['low/tests/OneLineOver.cpp: 801 lines, over 800: split it into files by topic',
                'docs/low/OneLineOver.md:3: 1001 characters, over 1,000: a line a thought']
    if run.returncode != 1 or run.stdout.splitlines() != expected:
        return f'the planted lengths were not told as they should be (exit {run.returncode}):\n{run.stdout}'
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1]))
