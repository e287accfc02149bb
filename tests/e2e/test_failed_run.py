"""A run that fails leaves the machine as it was: a drive that fills while
the files are copied, an upgrade that stops halfway on a file in use, and a
second copy of a setup or its uninstaller started while one runs."""

import os
import subprocess
import threading
import time
from pathlib import Path

from harness import WINE_PREFIX, E2ETestCase, file_tree, wine_command, windows_path
from test_wizard import ini

INSTALLATION_HOST = os.environ.get("INSTALLATION_HOST", "")
HOLD_FILE = os.environ.get("HOLD_FILE", "")

RUN = f"{os.getpid()}"
UNINSTALL = "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall"


def product_ini(name, root, folder, version="1.00", extra=""):
    return ini(f"""
        [Setup]
        ProductName={name}
        ProductVersion={version}
        RegistryRoot={root}
        DefaultFolder={folder}
        [Components]
        Main=$ProgramFolder
        [RegistrySettings]
        Paths\\Program=$ProgramFolder
        """) + extra


def file_contents(root):
    """Every file below root with its bytes, and every folder."""
    tree = {}
    for path in sorted(Path(root).rglob("*")):
        relative = str(path.relative_to(root))
        tree[relative] = None if path.is_dir() else path.read_bytes()
    return tree


class FailedRunTest(E2ETestCase):
    def small_drive(self, megabytes):
        """A tmpfs of that size mapped as a drive of the prefix; answers its
        letter ("T:") and its host folder. Skips the test, saying so, where
        this machine cannot mount one."""
        if os.geteuid() != 0:
            self.skipTest("a small drive needs root to mount a tmpfs; not root here")
        mount_point = self.work / "small drive"
        mount_point.mkdir()
        mounted = subprocess.run(["mount", "-t", "tmpfs", "-o", f"size={megabytes}m", "tmpfs", str(mount_point)],
                                 capture_output=True, text=True)
        if mounted.returncode != 0:
            self.skipTest(f"cannot mount a tmpfs as a small drive here: {mounted.stderr.strip()}")
        self.addCleanup(subprocess.run, ["umount", "-l", str(mount_point)], capture_output=True)
        devices = WINE_PREFIX / "dosdevices"
        letter = next(c for c in "tuvwxyrsqp" if not os.path.lexists(devices / f"{c}:"))
        link = devices / f"{letter}:"
        link.symlink_to(mount_point)
        self.addCleanup(link.unlink)
        return letter.upper() + ":", mount_point

    def install_through_the_wizard(self, setup, folder):
        """Goes through the pages to Install with folder as the destination."""
        wizard = self.start_wizard(setup)
        wizard.next("License")
        wizard.next("Dest")
        wizard.type("DestFolderInput", folder)
        wizard.next()
        if wizard.page() == "Icon":
            wizard.next()
        return wizard

    def test_a_drive_that_fills_during_the_copy_is_left_as_it_was(self):
        """The free-space check passes; then another program takes the rest
        of the drive while the files are copied. The setup says which file
        did not fit and why, and both the drive and the registry are as they
        were."""
        drive, host_drive = self.small_drive(20)
        name = f"Fill Test {RUN}"
        root = f"Software\\Fill Test {RUN}"
        files = {
            "Setup.ini": product_ini(name, root, name, extra=ini(f"""
                [Shortcuts]
                Desktop=$ProgramFolder\\File0000.txt, Fill Test {RUN}
                """)),
            "Setup.lic": "Licence\r\n",
        }
        # 1,500 files of 1,000 bytes take 6 MB of the drive, in 4 KiB pages.
        for i in range(1500):
            files[f"Main/File{i:04}.txt"] = f"{i:04}" * 250
        setup = self.pack(self.staging(files), self.work / "FillSetup.exe")
        before = self.snapshot()
        drive_before = file_tree(host_drive)

        # Once the first file has arrived, the filler takes what is left.
        target = host_drive / "Fill Test"
        filler = host_drive / "filler.bin"
        filled = threading.Event()

        def fill():
            deadline = time.time() + 120
            while time.time() < deadline and not (target.is_dir() and any(target.glob("File*.txt"))):
                time.sleep(0.005)
            try:
                with open(filler, "wb") as out:
                    while True:
                        out.write(bytes(1 << 20))
                        out.flush()
            except OSError:
                pass
            filled.set()

        threading.Thread(target=fill, daemon=True).start()
        wizard = self.install_through_the_wizard(setup, f"{drive}\\Fill Test")
        code, _ = self.driver("wait", f"@#32770:{name} Setup", 150)
        self.assertEqual(code, 0, f"no error box; windows: {self.run_driver('list')[1]}")
        self.assertTrue(filled.is_set())
        self.assertEqual(wizard.icon(f"@#32770:{name} Setup"), "stop")
        text = wizard.answer(f"@#32770:{name} Setup", "OK").replace("\r\n", "\r").replace("\n", "\r")
        self.assertRegex(text, r"^Cannot write file \"" + drive + r"\\Fill Test\\File\d{4}\.txt\"\. "
                         r"There is not enough space on the disk\.\r\rSetup has undone the installation: nothing "
                         r"on this computer was changed\.$")
        wizard.wait_gone()
        self.assertEqual(self.wait_exit(wizard.process), 0)

        filler.unlink()
        self.assertEqual(file_tree(host_drive), drive_before)
        self.assert_nothing_left(before)

    def test_an_upgrade_that_fails_halfway_leaves_the_earlier_version_whole(self):
        """Version 2 replaces files of version 1 and adds its own until a
        plug-in that a host holds open stops it (the user says Cancel).
        Version 1 is left as it was, files, registry and list of programs,
        and its uninstaller still takes it all away."""
        if not (INSTALLATION_HOST and HOLD_FILE):
            self.skipTest("no installation host or hold_file program")
        folder = f"C:\\Program Files\\Upgrade Test {RUN}"
        root = f"Software\\Upgrade Test {RUN}"
        name = f"Upgrade Test {RUN}"

        def version(number, extra_files):
            files = {
                "Setup.ini": product_ini(name, root, f"Upgrade Test {RUN}", number,
                                         ini(f"""
                                             [GlobalRegistrySettings]
                                             Version={number}
                                             """)),
                "Setup.lic": "Licence\r\n",
                "Main/Tool.exe": f"the program {number}",
                "Main/Readme.txt": f"read me {number}",
                "Main/zz Held.dll": f"the plug-in {number}",
            }
            files.update(extra_files)
            return self.pack(self.staging(files, f"staging {number}"), self.work / f"Upgrade {number}.exe",
                             stub=INSTALLATION_HOST)

        first = version("1.00", {})
        second = version("2.00", {"Main/New.txt": "new in 2", "Main/Docs/Guide.txt": "a guide"})
        before = self.snapshot()
        result = subprocess.run(wine_command(first, "folder=" + folder), capture_output=True, text=True, timeout=180)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        installed = self.snapshot()
        host_folder = self.drive_c(folder + "\\")
        contents = file_contents(host_folder)

        holder = subprocess.Popen(wine_command(HOLD_FILE, folder + "\\zz Held.dll"), stdin=subprocess.PIPE,
                                  stdout=subprocess.PIPE, text=True, env=dict(os.environ, SETUP_WINE_STREAM="1"))
        self.processes.append(holder)
        self.assertEqual(holder.stdout.readline().strip(), "holding")
        run = subprocess.Popen(wine_command(second, "folder=" + folder), stdout=subprocess.PIPE, text=True)
        self.processes.append(run)
        self.assertIn("zz Held.dll is being used by another program", self.box_text(self.answer("Confirm", "Cancel")))
        output, _ = run.communicate(timeout=120)
        self.assertEqual(run.returncode, 1, output)
        holder.stdin.close()
        self.assertEqual(holder.wait(timeout=60), 0)
        holder.stdout.close()

        self.assertEqual(file_contents(host_folder), contents)
        self.assertEqual(self.snapshot(), installed)

        process = self.start_uninstaller(folder + "\\Uninst.exe")
        self.assertIn(f"{name} 1.00", self.box_text(self.answer("Confirm", "Yes")))
        self.assertEqual(self.box_text(self.answer("Information", "OK")), "Uninstallation successfully completed.")
        self.assertEqual(self.wait_exit(process), 0)
        self.wait_gone(folder)
        self.assert_nothing_left(before)

    def test_a_second_setup_or_uninstaller_of_a_running_product_says_so_and_ends(self):
        name = f"Twice Test {RUN}"
        folder = f"C:\\Program Files\\Twice Test {RUN}"
        files = {"Setup.ini": product_ini(name, f"Software\\Twice Test {RUN}", f"Twice Test {RUN}"),
                 "Setup.lic": "Licence\r\n", "Main/Tool.exe": "the program"}
        setup = self.pack(self.staging(files), self.work / "TwiceSetup.exe")
        before = self.snapshot()
        first = self.install_through_the_wizard(setup, folder)
        first.wait_page("Ready", 120)

        # The first wizard is still open on its last page: a second setup of
        # the product and the uninstaller that the first has just written
        # both refuse to run beside it.
        expected = (f"Another Setup or Uninstaller of {name} is running.\r\rPlease wait until it has finished, "
                    "then start this one again.")
        for program, start in (("setup", lambda: self.start(setup)),
                               ("uninstaller", lambda: self.start_uninstaller(folder + "\\Uninst.exe"))):
            with self.subTest(program=program):
                process, title = start(), "Warning"
                code, _ = self.driver("wait", title, 60)
                self.assertEqual(code, 0, f"no box; windows: {self.run_driver('list')[1]}")
                self.assertEqual(first.icon(title), "warning")
                self.assertEqual(first.answer(title, "OK").replace("\r\n", "\r").replace("\n", "\r"), expected)
                self.assertEqual(self.wait_exit(process), 0)
        self.assertTrue(self.drive_c(folder + "\\Uninst.exe").exists())

        first.next()
        first.wait_gone()
        self.assertEqual(self.wait_exit(first.process), 0)
        # Once it has ended, the uninstaller runs.
        process = self.start_uninstaller(folder + "\\Uninst.exe")
        self.answer("Confirm", "Yes")
        self.answer("Information", "OK")
        self.assertEqual(self.wait_exit(process), 0)
        self.wait_gone(folder)
        self.assert_nothing_left(before)
