#!/usr/bin/env python3
"""The floors check finds what it is there to find: in a small tree of its own, an include planted
up a floor and one planted sideways are named and fail the check, and so is one planted up out of
a room that stands inside a folder on a floor of its own; without them it passes.

Usage: planted.py FLOORS-SCRIPT
"""
import os
import subprocess
import sys
import tempfile

FLOORS = 'low/inner 0.5\nlow 1\nmid 2\nhigh 2\n'
CLEAN = {
    'low/a.h': '#pragma once\n#include <QString>\n',
    'mid/c.cpp': '#include "low/a.h"\n',
    'high/b.h': '#pragma once\n#include "low/a.h"\n',
    'high/tests/t.cpp': '#include "mid/c.cpp"\n',  # test code may include anything
    'low/inner/d.h': '#pragma once\n',
    'low/e.h': '#pragma once\n#include "low/inner/d.h"\n',  # the outer folder stands on its room
}
PLANTED = {
    'low/a.h': '#pragma once\n#include "high/b.h"\n',
    'mid/c.cpp': '#include "low/a.h"\n#include "high/b.h"\n',
    'low/inner/d.h': '#pragma once\n#include "low/e.h"\n',
}


def check(script, files):
    with tempfile.TemporaryDirectory() as root:
        os.makedirs(os.path.join(root, 'docs'))
        with open(os.path.join(root, 'docs', 'floors.txt'), 'w') as out:
            out.write(FLOORS)
        for path, text in files.items():
            os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
            with open(os.path.join(root, path), 'w') as out:
                out.write(text)
        run = subprocess.run([sys.executable, script, root], capture_output=True, text=True)
        return run.returncode, run.stdout


def main(script):
    code, out = check(script, CLEAN)
    if code != 0 or out:
        return f'a clean tree failed the check:\n{out}'
    code, out = check(script, {**CLEAN, **PLANTED})
    expected = ['low/a.h:2: #include "high/b.h" runs up: low (floor 1) -> high (floor 2)',
                'low/inner/d.h:2: #include "low/e.h" runs up: low/inner (floor 0.5) -> low (floor 1)',
                'mid/c.cpp:2: #include "high/b.h" runs sideways: mid (floor 2) -> high (floor 2)']
    if code != 1 or sorted(out.splitlines()) != expected:
        return f'the planted includes were not told as they should be (exit {code}):\n{out}'
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1]))
