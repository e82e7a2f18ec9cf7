"""scripts/run-session ends with the session's last program, whatever else runs."""
import os
import subprocess
import sys
import tempfile
import unittest

RUN_SESSION = os.path.abspath(sys.argv.pop(1))


def start(editor_script, folder):
    return subprocess.Popen([sys.executable, RUN_SESSION, "sh", "-c", editor_script], cwd=folder,
                            stderr=subprocess.PIPE, text=True)


class RunSession(unittest.TestCase):
    def test_waits_for_what_the_editor_left_and_keeps_its_exit_status(self):
        with tempfile.TemporaryDirectory() as folder:
            # The editor leaves a program of another name that outlives it: the log uploader.
            uploader = "import pathlib, time; time.sleep(0.6); pathlib.Path('uploader-ended').touch()"
            session = start(f'(exec {sys.executable} -c "{uploader}") & exit 3', folder)
            _, said = session.communicate(timeout=60)
            self.assertEqual(session.returncode, 3, said)
            self.assertTrue(os.path.exists(os.path.join(folder, "uploader-ended")), said)
            self.assertIn("run: the editor ended (exit 3)", said)
            self.assertIn("run: the session's last program ended", said)

    def test_an_editor_restarted_after_a_crash_gives_the_session_its_end(self):
        with tempfile.TemporaryDirectory() as folder:
            # The crashed editor's restarter starts a new one, which ends normally.
            session = start("(sleep 0.3; exec sh -c 'sleep 0.3; touch restarted-ended; exit 0') & kill -KILL $$", folder)
            _, said = session.communicate(timeout=60)
            self.assertEqual(session.returncode, 0, said)
            self.assertTrue(os.path.exists(os.path.join(folder, "restarted-ended")), said)
            self.assertIn("run: the editor ended (exit 137)", said)
            self.assertIn("run: the editor ended (exit 0)", said)

    def test_a_killed_editor_ends_with_its_signal(self):
        with tempfile.TemporaryDirectory() as folder:
            session = start("kill -KILL $$", folder)
            _, said = session.communicate(timeout=60)
            self.assertEqual(session.returncode, 128 + 9, said)

    def test_other_sessions_and_the_machine_s_processes_hold_no_session(self):
        with tempfile.TemporaryDirectory() as folder:
            # Another desk's program that runs on, and sessions ending all at once, each of
            # which starts and ends processes while the others wait.
            other = subprocess.Popen(["sleep", "300"])
            try:
                sessions = [start(f"for i in 1 2 3 4 5; do true & done; (sleep 0.5; touch ended-{n}) & exit 0", folder)
                            for n in range(16)]
                for n, session in enumerate(sessions):
                    _, said = session.communicate(timeout=60)
                    self.assertEqual(session.returncode, 0, said)
                    self.assertTrue(os.path.exists(os.path.join(folder, f"ended-{n}")), said)
                self.assertIsNone(other.poll(), "another program was ended")
            finally:
                other.kill()
                other.wait()

    def test_a_session_that_outlives_its_editor_names_what_it_waits_for(self):
        with tempfile.TemporaryDirectory() as folder:
            session = start("(exec sleep 3) & exit 0", folder)
            _, said = session.communicate(timeout=60)
            self.assertIn("run: waiting for the session's programs: sleep (", said)


if __name__ == "__main__":
    unittest.main()
