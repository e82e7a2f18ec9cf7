#!/usr/bin/env python3
"""The check that every source is built finds what it is there to find: in a small project of
its own, a file that a target builds passes, and each file no target builds stops the
configuration naming the file and the line that is missing: the SOURCES of the CMakeLists.txt
it belongs in, the add_subdirectory of a folder whose list nothing reads, or the list of a
program's folder that has none.

Usage: unbuilt_planted.py CHECK-MODULE
"""
import os
import subprocess
import sys
import tempfile

PROJECT = '''cmake_minimum_required(VERSION 3.20)
project(planted NONE)
add_subdirectory(room)
include({module})
quillon_check_every_source_built(room bare)
'''
ROOM = 'add_custom_target(built SOURCES Built.cpp)\n'


def main(module):
    with tempfile.TemporaryDirectory() as root:
        for folder in ('room/inner', 'room/unread', 'bare/program'):
            os.makedirs(os.path.join(root, folder))
        files = {
            'CMakeLists.txt': PROJECT.format(module=module),
            'room/CMakeLists.txt': ROOM,
            'room/Built.cpp': '',
            'room/inner/Forgotten.cpp': '',
            'room/unread/CMakeLists.txt': 'add_custom_target(unread SOURCES Unread.cpp)\n',
            'room/unread/Unread.cpp': '',
            'bare/program/main.cpp': '',
        }
        for path, text in files.items():
            with open(os.path.join(root, path), 'w') as out:
                out.write(text)
        run = subprocess.run(['cmake', '-S', root, '-B', os.path.join(root, 'build')], capture_output=True, text=True)
    told = ' '.join(run.stderr.split())
    expected = [
        'room/inner/Forgotten.cpp: no target builds it; name it in the SOURCES of a target of room/CMakeLists.txt',
        'room/unread/Unread.cpp: room/unread/CMakeLists.txt, which would build it, is never read; '
        'add add_subdirectory(unread) to room/CMakeLists.txt',
        'bare/program/main.cpp: no CMakeLists.txt of its folders builds it; give its folder one',
    ]
    if run.returncode == 0 or any(line not in told for line in expected) or 'Built.cpp' in told:
        return f'the planted source was not told as it should be (exit {run.returncode}):\n{run.stderr}'
    return 0


if __name__ == '__main__':
    sys.exit(main(*sys.argv[1:]))
