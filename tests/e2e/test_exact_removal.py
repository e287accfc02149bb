"""The uninstaller removes exactly what its installations made: a careless or
hostile setup cannot take the list of programs with it, the user's own
folder keeps the user's files, and a product installed, installed again
through the wizard and removed from Windows' list of programs leaves the
prefix as it found it."""

import os
import shutil
import struct
import subprocess
import time

from harness import E2ETestCase, wine_command, windows_path
from test_wizard import ini

RUN = f"{os.getpid()}"
VENDOR = f"C:\\Program Files\\Exact Removal {RUN}"
ROOT = f"Software\\Exact Removal {RUN}"
UNINSTALL = "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall"
SETUP_STUB = os.environ.get("SETUP_STUB", "")

HOLDS_FILES = ("The folder '{}' already holds files.\r\rFiles of {name} will replace files of the same name in it, "
               "and the uninstaller will remove them again.\r\rAre you sure you want to install {name} into this "
               "folder?")


def uninstall_record(items, product, version=(1, 0, 0)):
    """An uninstall record as the setup writes one."""
    text = "".join(item + "\r\n" for item in items).encode("cp1252")
    data = product.encode("cp1252")
    major, minor, release = version
    return (b"QZ/UNS/3" + bytes(20) + struct.pack("<iiiiiiB", -100, 1, major, minor, release, 0, 0) +
            struct.pack("<ii", len(text), len(data)) + text + data)


def product(name, version, files, root):
    """A product of the maker; files maps staged paths below Main to text."""
    staged = {
        "Setup.ini": ini(f"""
            [Setup]
            ProductName={name}
            ProductVersion={version}
            RegistryRoot={root}
            DefaultFolder=Exact Removal {RUN}\\{name}
            [Components]
            Main=$ProgramFolder
            [RegistrySettings]
            Paths\\Program=$ProgramFolder
            """),
        "Setup.lic": "Licence\r\n",
    }
    staged.update({"Main/" + path: text for path, text in files.items()})
    return staged


class ExactRemovalTest(E2ETestCase):
    def list_of_programs(self):
        return self.registry(UNINSTALL)

    def walk_and_install(self, setup, folder=None, answers=()):
        """Goes through the wizard's pages as a user who accepts them, types
        folder on the destination page and answers its questions in turn;
        ends the wizard on its last page."""
        wizard = self.start_wizard(setup)
        wizard.next("License")
        wizard.next("Dest")
        if folder is not None:
            wizard.type("DestFolderInput", folder)
        questions = []
        for answer in answers:
            wizard.next()
            wizard.wait_box("Confirm")
            questions.append(wizard.answer("Confirm", answer).replace("\r\n", "\r"))
            wizard.wait_box_gone("Confirm")
            if answer == "No":
                wizard.wait_for(lambda c: c["DestFolderInput"].focused, "the focus in the folder box")
        if not answers or answers[-1] == "No":
            wizard.next()
        wizard.wait_page("Ready", 120)
        wizard.close()
        wizard.wait_gone()
        self.assertEqual(self.wait_exit(wizard.process), 0)
        return questions

    def test_a_bundle_without_a_name_is_refused_and_the_list_of_programs_stays(self):
        files = product("", "1.00", {"a.txt": "a"}, f"Software\\Exact Nameless {RUN}\\Product")
        files["Setup.ini"] = files["Setup.ini"].replace("[Setup]\r\n", "[Setup]\r\nIsBundle=1\r\n"
                                                        f"BundleRegistryRoot=Software\\Exact Nameless {RUN}\r\n")
        files["BundleInfo.ini"] = "One=1.0\r\n"
        files["One/one.txt"] = "one"
        staging = self.staging(files)
        checked = self.setuppack("check", staging)
        self.assertNotEqual(checked.returncode, 0)
        self.assertRegex(checked.stdout + checked.stderr,
                         r"Setup\.ini:4: error: a bundle setup names its entry in Windows' list of programs")
        built = self.setuppack("build", staging, "-o", self.work / "Refused.exe", "--stub", SETUP_STUB)
        self.assertNotEqual(built.returncode, 0)
        self.assertFalse((self.work / "Refused.exe").exists())

        # Built all the same, the setup itself refuses it before its wizard.
        self.reg("add", f"{UNINSTALL}\\Exact Removal Other {RUN}", "/v", "DisplayName", "/d", "Other", "/f")
        self.addCleanup(self.run_wine, "reg", "delete", f"{UNINSTALL}\\Exact Removal Other {RUN}", "/f")
        entries = self.list_of_programs()
        setup = self.pack(staging, self.work / "Nameless.exe", "--no-check")
        self.assertEqual(self.error_box(self.start(setup)), "Invalid configuration in Setup.ini.")

        # The record such a setup once wrote names the list itself; its
        # uninstaller leaves the list, and says something stayed.
        stub = bytearray(open(SETUP_STUB, "rb").read())
        struct.pack_into("<ii", stub, 48, len(stub), 1)
        folder = self.work / "Nameless"
        folder.mkdir()
        (folder / "a.txt").write_text("a")
        (folder / "Uninst.exe").write_bytes(bytes(stub) + uninstall_record(
            [f"F{windows_path(folder)}\\a.txt", "M\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\"], ""))
        process = self.start_uninstaller(windows_path(folder / "Uninst.exe"))
        self.answer("Confirm", "Yes")
        self.assertIn("Some items could not be removed", self.box_text(self.answer("Information", "OK")))
        self.assertEqual(self.wait_exit(process), 0)
        self.assertFalse((folder / "a.txt").exists())
        self.assertEqual(self.list_of_programs(), entries)

    def test_documents_as_destination_asks_and_the_users_files_stay(self):
        name = f"Exact Documents {RUN}"
        documents = "C:\\users\\" + os.environ.get("USER", "root") + "\\Documents"
        host_documents = self.drive_c(documents + "\\")
        self.assertTrue(host_documents.is_dir() and not host_documents.is_symlink(), host_documents)
        # What a run that failed midway left there must not make this run's
        # questions another's.
        self.addCleanup(shutil.rmtree, host_documents / "Docs", True)
        for leftover in ("Program.txt", "Uninst.exe", "Uninst2.exe"):
            self.addCleanup((host_documents / leftover).unlink, missing_ok=True)
        own = {"Letter.txt": b"Dear Ann", "Photos/cat.jpg": b"\xff\xd8 a cat"}
        self.addCleanup(lambda: (host_documents / "Photos").rmdir())
        for path, content in own.items():
            (host_documents / path).parent.mkdir(parents=True, exist_ok=True)
            (host_documents / path).write_bytes(content)
            self.addCleanup((host_documents / path).unlink, missing_ok=True)
        setup = self.pack(self.staging(product(name, "1.00", {"Program.txt": "the program", "Docs/Guide.txt": "a guide"},
                                               f"Software\\Exact Documents {RUN}\\Product")),
                          self.work / "DocumentsSetup.exe")
        self.addCleanup(self.run_wine, "reg", "delete", f"{UNINSTALL}\\{name} 1.00", "/f")
        before = self.snapshot()

        # No keeps the page; Yes installs into the folder.
        question = HOLDS_FILES.format(documents + "\\", name=name)
        self.assertEqual(self.walk_and_install(setup, documents, ["No", "Yes"]), [question, question])
        self.assertEqual((host_documents / "Program.txt").read_text(), "the program")
        self.assertEqual(self.reg_query(f"{UNINSTALL}\\{name} 1.00", "UninstallString"), f'"{documents}\\Uninst.exe"')

        process = self.start_uninstaller(documents + "\\Uninst.exe")
        self.answer("Confirm", "Yes")
        self.assertEqual(self.box_text(self.answer("Information", "OK")), "Uninstallation successfully completed.")
        self.assertEqual(self.wait_exit(process), 0)
        deadline = time.time() + 60
        while (host_documents / "Uninst.exe").exists() and time.time() < deadline:
            time.sleep(0.5)
        for path, content in own.items():
            self.assertEqual((host_documents / path).read_bytes(), content, path)
        self.assert_nothing_left(before)

    def test_installed_reinstalled_and_removed_from_the_list_of_programs_leaves_nothing(self):
        name = f"Exact Reinstall {RUN}"
        folder = f"{VENDOR}\\{name}"
        first = self.pack(self.staging(product(name, "1.00", {"Program.txt": "1.00", "Old.dll": "dropped later",
                                                              "Samples/Kick.wav": "kick", "Samples/Old/Snare.wav": "s"},
                                               ROOT + "\\Reinstall"), "first"), self.work / "First.exe")
        second = self.pack(self.staging(product(name, "1.10", {"Program.txt": "1.10", "Samples/Kick.wav": "kick 2"},
                                                ROOT + "\\Reinstall"), "second"), self.work / "Second.exe")
        self.addCleanup(self.run_wine, "reg", "delete", f"HKLM\\{ROOT}", "/f")
        self.addCleanup(self.run_wine, "reg", "delete", f"HKCU\\{ROOT}", "/f")
        before = self.snapshot()

        self.assertEqual(self.walk_and_install(first), [])
        record_before = self.setuppack("record", self.drive_c(folder + "\\Uninst.exe")).stdout
        # The same major version again, into the folder it proposes: no question.
        self.assertEqual(self.walk_and_install(second), [])
        record_after = self.setuppack("record", self.drive_c(folder + "\\Uninst.exe")).stdout
        self.assertEqual(self.reg_query(f"{UNINSTALL}\\{name} 1.10", "DisplayName"), f"{name} 1.10")
        self.assertIsNone(self.reg_query(f"{UNINSTALL}\\{name} 1.00", "DisplayName"))
        # The first run made the maker's folder; the second carries that forward,
        # and the file the new version no longer ships.
        self.assertIn(f"D {VENDOR}\\\n", record_before)
        self.assertIn(f"D {VENDOR}\\\n", record_after)
        self.assertNotIn(f"E {VENDOR}\\\n", record_after)
        self.assertIn(f"F {folder}\\Old.dll\n", record_after)
        self.assertIn(f"F {folder}\\Samples\\Old\\Snare.wav\n", record_after)
        self.assertIn(f"m \\{ROOT}  (", record_after)
        self.assertIn(f"m \\{ROOT}\\Reinstall  (", record_after)
        print(f"\nthe record after the first installation:\n{record_before}\nafter the second:\n{record_after}")

        # Windows' list of programs starts the uninstaller and waits for it.
        remover = subprocess.Popen(wine_command("uninstaller", "--remove", f"{name} 1.10"), cwd=str(self.work),
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.processes.append(remover)
        self.assertIn(f"remove {name} 1.10", self.box_text(self.answer("Confirm", "Yes")))
        self.assertEqual(self.box_text(self.answer("Information", "OK")), "Uninstallation successfully completed.")
        self.assertEqual(self.wait_exit(remover, 120), 0)
        self.wait_gone(VENDOR)
        self.assert_nothing_left(before)
