#!/usr/bin/env python3
"""Runs the test programs that send the client's bodies to a servlet of their own, side by side,
each noting the numbers of the requests its servlets received in one file, for
ClientBodies.EveryServletRequestHasItsBody to read. A program's own failures are its tests' to
report; this fails only when a program could not be run or was killed.

Usage: note_sent_requests.py NOTED-FILE PROGRAM...
"""
import os
import subprocess
import sys


def main(noted, programs):
    if os.path.exists(noted):
        os.remove(noted)
    environment = dict(os.environ, QUILLON_SENT_REQUESTS=noted)
    runs = [(program, subprocess.Popen([program, '--gtest_brief=1'], env=environment,
                                       stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True))
            for program in programs]
    status = 0
    for program, run in runs:
        said, _ = run.communicate()
        print(f'{os.path.basename(program)}: exit {run.returncode}')
        if run.returncode not in (0, 1):
            print(said)
            status = 1
    return status


if __name__ == '__main__':
    sys.exit(main(sys.argv[1], sys.argv[2:]))
