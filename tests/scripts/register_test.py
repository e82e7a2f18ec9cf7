"""scripts/register, as each clone's set-up runs it: a clone registers itself in a registry of its
own, and leaves the user's registry and every other clone's as they were."""
import binascii
import os
import shutil
import subprocess
import sys
import tempfile
import unittest
import urllib.parse

SCRIPTS = os.path.abspath(sys.argv.pop(1))
STATE_SERVER = "CLSID\\{5F1C6A1E-3B7D-4E2A-9C41-7D2B8E0A6C13}\\LocalServer32"


def hive_values(path):
    """The hive file's keys and their default values, read as its format writes them."""
    values, key = {}, None
    with open(path, encoding="utf-8") as lines:
        for line in lines.read().splitlines():
            if line.startswith("K "):
                key = "\\".join(urllib.parse.unquote(part) for part in line[2:].split("\\")).lower()
            elif line.startswith("V ") and key is not None:
                values[key] = binascii.unhexlify(line.split(" ")[-1]).decode()
    return values


def make_clone(root, name):
    clone = os.path.join(root, name)
    os.makedirs(os.path.join(clone, "scripts"))
    for script in ("register", "clone-appdata.sh"):
        shutil.copy2(os.path.join(SCRIPTS, script), os.path.join(clone, "scripts", script))
    return clone


class Register(unittest.TestCase):
    def test_each_clone_registers_itself_and_leaves_the_others(self):
        with tempfile.TemporaryDirectory() as root:
            home = os.path.join(root, "home")
            user_hive = os.path.join(home, ".config", "Norvane", "QuillonMTV10", "Registry", "HKCR.hive")
            os.makedirs(os.path.dirname(user_hive))
            with open(user_hive, "w", encoding="utf-8") as f:
                f.write("QUILLON-HIVE 1\nK \n")
            environment = {k: v for k, v in os.environ.items() if k not in ("QUILLON_APPDATA", "XDG_CONFIG_HOME")}
            environment["HOME"] = home
            clones = [make_clone(root, name) for name in ("first", "second")]
            for clone in clones:
                done = subprocess.run([os.path.join(clone, "scripts", "register")], env=environment,
                                      capture_output=True, text=True, timeout=60)
                self.assertEqual(done.returncode, 0, done.stderr)
            for clone in clones:
                hive = os.path.join(clone, ".cache", "demo-appdata.config", "Norvane", "QuillonMTV10", "Registry", "HKCR.hive")
                self.assertEqual(hive_values(hive).get(STATE_SERVER.lower()), os.path.join(clone, "build", "bin", "QuillonMT"),
                                 f"{clone}'s registration")
            with open(user_hive, encoding="utf-8") as f:
                self.assertEqual(f.read(), "QUILLON-HIVE 1\nK \n", "the user's own registry was changed")


if __name__ == "__main__":
    unittest.main()
