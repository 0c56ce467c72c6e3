"""The restore journal, kept in the user's local application data: a Vorlen
killed while windows stand cut gives them their regions back at its next
start, also a window whose program answers only later; a journal naming a
window that has gone, a window of another process (or of a later process with
the same id) under the recorded handle, or a window reshaped since its cut,
leaves it alone; the end of the session and a crash restore every window and
remove the journal. The journals that runs of other sessions left behind are
taken over too; one of another version is left as it is. A journal that
cannot be written is told once, naming its folder."""

import json
import os
import re
import signal

from harness import check, scenario, wait_until
from scenarios_blade import BLADE_TITLE, close_vorlen, wait_blade
from scenarios_cover import balloon_text
from scenarios_wipe import cut_by, drag_blade, regions, rows, start_wiper, wait_regions

JOURNAL = "Vorlen.1.restore"  # this session's journal: Wine runs every program in session 1
HEADER = "Vorlen restore journal 3"
PROBE_CLASS = "VorlenProbeWindow"


def fnv1a(text):
    h = 2166136261
    for byte in text.encode():
        h = ((h ^ byte) * 16777619) & 0xFFFFFFFF
    return h


def region_text(rects):
    return " ".join([str(len(rects))] + [str(v) for r in rects for v in r])


def journal_line(hwnd, pid, started, cls, rects=None, cut=()):
    """One entry as Vorlen writes it; started: the process's creation time;
    rects None: the window had no region; cut: the rectangles of the region
    Vorlen gave it."""
    region = "none" if rects is None else region_text(rects)
    line = (f"window {hwnd} pid {pid} started {started} class {cls} region {region} "
            f"cuts 1 {fnv1a(region_text(cut)):08x}")
    return f"{line} sum {fnv1a(line):08x}\n"


def journal_path(s):
    """Where Vorlen keeps its journal: %LOCALAPPDATA%\\Vorlen of the prefix's one user."""
    users = [p for p in (s.prefix / "drive_c" / "users").iterdir() if p.is_dir() and p.name != "Public"]
    check(len(users) == 1, f"the prefix should have one user: {users}")
    return users[0] / "AppData" / "Local" / "Vorlen" / JOURNAL


def file_id(path):
    """What changes when the journal is written anew, a new file taking its place."""
    st = path.stat()
    return st.st_ino, st.st_mtime_ns


def open_notepad(s):
    s.run_windows("notepad")
    return s.wait_window(title="Untitled - Notepad", visible=True, timeout=30)


def kill_hard(s, app):
    """SIGKILL for every Linux process of Vorlen.exe: no handler of its own runs."""
    victims = [pid for pid, cmd in s.wine_processes() if "vorlen.exe" in cmd.lower()]
    check(victims, "no process of Vorlen.exe found to kill")
    for pid in victims:
        s.log(f"SIGKILL {pid}")
        os.kill(pid, signal.SIGKILL)
    app.wait_exit(10, "Vorlen to die after SIGKILL")
    wait_until(lambda: not s.find_window(title=BLADE_TITLE), 10, "the blade of the killed Vorlen to go",
               describe=s.describe_windows)


def start_again(s, app, name):
    """The same Vorlen.exe in the same folder, so it finds the journal it left."""
    again = s.run_windows(app.folder / "Vorlen.exe", cwd=app.folder, name=name, env=s.vorlen_env())
    again.folder = app.folder
    return again


def cut_notepad(s):
    """Notepad open and cut by a drag of the blade to x = 300, the journal
    beside Vorlen: notepad's window, Vorlen, its blade, the cut regions and
    the journal's path."""
    notepad = open_notepad(s)
    app, blade = start_wiper(s)
    before = regions(s)
    check(before[notepad["hwnd"]] is None, "notepad should start with no region")
    bl = drag_blade(s, blade, 300)
    cut = cut_by(s, before, blade["hwnd"], bl)
    wait_regions(s, {notepad["hwnd"]: cut[notepad["hwnd"]]}, f"notepad cut left of x = {bl}")
    journal = journal_path(s)
    check(journal.is_file(), f"no {journal} while notepad stands cut")
    check(not (app.folder / JOURNAL).exists(), f"a {JOURNAL} beside the program")
    return notepad, app, blade, cut, journal


@scenario(timeout=120)
def journal_kill_then_start_restores_the_cut_window(s):
    notepad, app, blade, cut, journal = cut_notepad(s)
    text = journal.read_text()
    (s.artifacts / "journal-while-cut.txt").write_text(text)
    check(notepad["started"] != 0, "the probe should know when notepad's process started")
    check(f"window {notepad['hwnd']} pid {notepad['pid']} started {notepad['started']} class {notepad['class']} "
          f"region none cuts 1 " in text, f"the journal does not name notepad: {text!r}")

    kill_hard(s, app)
    check(regions(s)[notepad["hwnd"]] == cut[notepad["hwnd"]], "the kill itself should have restored nothing")
    check(journal.is_file(), "the journal should outlive the killed Vorlen")

    again = start_again(s, app, "vorlen-again")
    blade = wait_blade(s, again)
    wait_regions(s, {notepad["hwnd"]: None}, "notepad to have no region after Vorlen started again")
    wait_until(lambda: not journal.exists(), 10, "the journal to be removed after the restore")
    close_vorlen(s, again, blade)


@scenario(timeout=150)
def journal_window_of_a_hung_program_is_restored_once_it_answers(s):
    window = s.probe_window("Journal hung", rect=(40, 100, 440, 400))
    app, blade = start_wiper(s)
    before = regions(s)
    bl = drag_blade(s, blade, 300)
    cut = cut_by(s, before, blade["hwnd"], bl)
    check(cut[window.hwnd] != before[window.hwnd], f"the drag to x = {bl} leaves nothing of the probe window to cut")
    wait_regions(s, {window.hwnd: cut[window.hwnd]}, f"the probe window cut left of x = {bl}")
    journal = journal_path(s)
    check(journal.is_file(), f"no {journal} while the probe window stands cut")

    check(json.loads(s.probe.query(f"hang {window.hwnd}")[0])["ok"], "the probe window should stop answering")
    kill_hard(s, app)
    left_behind = file_id(journal)
    again = start_again(s, app, "vorlen-again")
    blade = wait_blade(s, again)
    # The new run writes the journal anew with what it could not give back.
    wait_until(lambda: journal.is_file() and file_id(journal) != left_behind, 15,
               "the new Vorlen to take the journal over")
    check(regions(s)[window.hwnd] == cut[window.hwnd], "the hung window should still stand cut")
    text = journal.read_text()
    (s.artifacts / "journal-taken-over.txt").write_text(text)
    check(f"window {window.hwnd} pid " in text, f"the journal no longer names the hung window: {text!r}")

    check(json.loads(s.probe.query(f"resume {window.hwnd}")[0])["ok"], "the probe window should answer again")
    wait_regions(s, {window.hwnd: None}, "the window to get its region back once its program answers")
    wait_until(lambda: not journal.exists(), 10, "the journal to be removed once nothing stands cut")
    close_vorlen(s, again, blade)


@scenario(timeout=120)
def journal_leaves_windows_alone_that_it_did_not_record(s):
    notepad = open_notepad(s)
    stand_in = s.probe_window("Journal stand-in", ellipse=True, rect=(500, 100, 800, 300))
    reshaped = s.probe_window("Journal reshaped", ellipse=True, rect=(500, 350, 800, 450))
    earlier = s.probe_window("Journal earlier process", ellipse=True, rect=(150, 450, 450, 650))
    gone = s.probe_window("Journal gone", rect=(500, 500, 700, 600))
    gone_window = s.wait_window(title="Journal gone")
    s.close_window(gone.hwnd)
    gone.wait_exit(10, "the probe window to close")
    wait_until(lambda: not s.window(gone.hwnd), 10, "the closed window to go")
    stand = s.wait_window(title="Journal stand-in")
    other = s.wait_window(title="Journal reshaped")
    later = s.wait_window(title="Journal earlier process")
    check(all(w["region"] is not None for w in (stand, other, later)), "the probe windows should start with their ellipses")
    check(stand["started"] != 0, "the probe should know when the stand-in's process started")

    # Notepad's handle but the stand-in's process; a handle that has gone; a
    # window whose program gave it another shape since the recorded cut; a
    # window in its recorded cut but of a process that started after the
    # recorded one, under the same id; and, last, the stand-in itself,
    # standing in the recorded cut (its ellipse) and recorded without region,
    # to show the journal was read.
    text = HEADER + "\n"
    text += journal_line(notepad["hwnd"], stand["pid"], stand["started"], notepad["class"], [(0, 0, 50, 50)])
    text += journal_line(gone.hwnd, gone_window["pid"], gone_window["started"], PROBE_CLASS, [(0, 0, 20, 20)])
    text += journal_line(other["hwnd"], other["pid"], other["started"], PROBE_CLASS, None, [(0, 0, 10, 10)])
    text += journal_line(later["hwnd"], later["pid"], later["started"] - 1, PROBE_CLASS, None, later["region"])
    text += journal_line(stand["hwnd"], stand["pid"], stand["started"], PROBE_CLASS, None, stand["region"])
    (s.artifacts / "journal-given.txt").write_text(text)
    journal = journal_path(s)
    journal.parent.mkdir(parents=True, exist_ok=True)
    journal.write_text(text)
    # One beside the program is no journal of Vorlen's.
    beside = {JOURNAL: (HEADER + "\n" + journal_line(later["hwnd"], later["pid"], later["started"], PROBE_CLASS,
                                                     None, later["region"])).encode()}
    app = s.start_vorlen({"Setting": {"Pos": 0}}, files=beside)
    blade = wait_blade(s, app)
    wait_regions(s, {stand["hwnd"]: None}, "the stand-in to lose its ellipse: the window the journal recorded")
    now = regions(s)
    check(now[notepad["hwnd"]] is None, "notepad was given a region recorded for another process")
    check(now[other["hwnd"]] == rows(other["region"]), "the reshaped window lost the shape its program gave it")
    check(now[later["hwnd"]] == rows(later["region"]),
          "a window of a later process under the recorded id, or named beside the program, lost its shape")
    wait_until(lambda: not journal.exists(), 10, "the journal to be removed once read")
    check((app.folder / JOURNAL).exists(), "the file beside the program is not Vorlen's to remove")
    close_vorlen(s, app, blade)


@scenario(timeout=120)
def journal_end_of_session_restores_and_removes_it(s):
    notepad, app, blade, _, journal = cut_notepad(s)

    answer = json.loads(s.probe.query(f"endsession {blade['hwnd']}")[0])
    check(answer["ok"] and answer["query"] == 1, f"Vorlen should agree to the end of the session: {answer}")
    wait_regions(s, {notepad["hwnd"]: None}, "notepad to have no region at the end of the session")
    check(not journal.exists(), "the journal should be removed at the end of the session")
    close_vorlen(s, app, blade)


@scenario(timeout=120)
def journal_crash_restores_before_the_process_goes(s):
    notepad, app, blade, _, journal = cut_notepad(s)

    answer = json.loads(s.probe.query(f"crash {blade['pid']}")[0])
    check(answer["ok"], "could not start a faulting thread in Vorlen")
    app.wait_exit(20, "Vorlen to end after its crash")
    wait_regions(s, {notepad["hwnd"]: None}, "notepad to have no region after Vorlen crashed")
    check(not journal.exists(), "the journal should be removed once the crash restored every window")


def probe_in_its_ellipse(s, title, rect):
    """A probe window standing in its ellipse, and its journal line as a cut
    without a former region: a start that restores it takes the ellipse away."""
    s.probe_window(title, ellipse=True, rect=rect)
    w = s.wait_window(title=title)
    check(w["region"] is not None and w["started"] != 0, f"the probe window {title!r} should start in its ellipse")
    return w, journal_line(w["hwnd"], w["pid"], w["started"], PROBE_CLASS, None, w["region"])


@scenario(timeout=120)
def journal_of_an_earlier_name_is_taken_over_and_another_session_or_version_is_left(s):
    seven, seven_line = probe_in_its_ellipse(s, "Journal of session 7", (100, 100, 400, 300))
    earlier, earlier_line = probe_in_its_ellipse(s, "Journal of an earlier version's name", (100, 350, 400, 550))
    newer, newer_line = probe_in_its_ellipse(s, "Journal of a newer version", (500, 100, 800, 300))
    folder = journal_path(s).parent
    folder.mkdir(parents=True, exist_ok=True)
    left = {"Vorlen.restore": HEADER + "\n" + earlier_line}
    # Of the same windows' kind, but in a format this Vorlen does not know.
    newer_text = "Vorlen restore journal 4\n" + newer_line
    # Wine does not tell which sessions exist: session 7 may still be signed
    # in, and its journal is that session's to restore from.
    kept = {"Vorlen.8.restore": newer_text, JOURNAL: newer_text, "Vorlen.7.restore": HEADER + "\n" + seven_line}
    for name, text in {**left, **kept}.items():
        (folder / name).write_text(text)

    app, blade = start_wiper(s)
    wait_regions(s, {earlier["hwnd"]: None}, "the window named in the journal of an earlier version's name to get its region back")
    wait_until(lambda: not any((folder / name).exists() for name in left), 10,
               "the journals taken over to be removed", describe=lambda: sorted(p.name for p in folder.iterdir()))
    for name, text in kept.items():
        check((folder / name).read_text() == text, f"the journal of a newer version {name} was changed or removed")
    check(regions(s)[newer["hwnd"]] == rows(newer["region"]), "a window named only in a newer journal lost its shape")
    check(regions(s)[seven["hwnd"]] == rows(seven["region"]), "a window named only in session 7's journal lost its shape")

    # A cut and its restore keep away from this session's newer journal.
    bl = drag_blade(s, blade, 300)
    wait_until(lambda: regions(s)[earlier["hwnd"]] is not None, 10, f"the window cut left of x = {bl}")
    # Beside each journal its run holds a lock (".lock"), gone with the run.
    ours = wait_until(lambda: [p for p in folder.iterdir() if p.name not in kept and p.suffix == ".restore"], 10,
                      "this run's journal beside it")
    check(len(ours) == 1 and re.fullmatch(r"Vorlen\.1\.\d+\.restore", ours[0].name), f"this run's journal: {ours}")
    close_vorlen(s, app, blade)
    for name, text in kept.items():
        check((folder / name).read_text() == text, f"the journal of a newer version {name} did not outlive the run")


def start_without_journal_folder(s, no_tray):
    """Vorlen whose journal folder, %LOCALAPPDATA%\\Vorlen, is a file, with a
    probe window to cut: the window, Vorlen, its blade and the text that should
    tell of the journal."""
    folder = journal_path(s).parent
    if folder.is_dir():
        for p in folder.iterdir():
            p.unlink()
        folder.rmdir()
    folder.write_text("in the journal folder's place")
    window = s.probe_window("Cut without a journal", rect=(40, 100, 440, 400))
    app, blade = start_wiper(s, {"NoTray": no_tray})
    before = regions(s)
    bl = drag_blade(s, blade, 300)
    wait_regions(s, cut_by(s, before, blade["hwnd"], bl), f"the probe window cut left of x = {bl} all the same")
    windows_folder = "C:\\users\\" + folder.parent.parent.parent.name + "\\AppData\\Local\\Vorlen"
    return window, app, blade, windows_folder + " に復元ジャーナルを書き込めません（"


JOURNAL_CONSEQUENCE = "）。いま切り抜くウィンドウは、Vorlen が強制終了されると切り抜かれたまま残ります。"


@scenario(timeout=120)
def journal_that_cannot_be_written_is_told_by_a_balloon(s):
    window, app, blade, opening = start_without_journal_folder(s, no_tray=0)
    text = wait_until(lambda: balloon_text(s, "復元ジャーナル"), 15, "the tray balloon telling of the journal",
                      describe=lambda: [(w["class"], w["rect"]) for w in s.windows(visible=True)])
    s.screenshot("journal-balloon")
    check(text.startswith(opening) and text.endswith(JOURNAL_CONSEQUENCE), f"the balloon says {text!r}")
    close_vorlen(s, app, blade)


@scenario(timeout=120)
def journal_that_cannot_be_written_is_told_by_a_message_without_a_tray_icon(s):
    window, app, blade, opening = start_without_journal_folder(s, no_tray=1)
    box = wait_until(lambda: app.check_running() or s.find_window(title=BLADE_TITLE,
                                                                   cls="#32770", visible=True),
                     15, "the message telling of the journal", describe=s.describe_windows)
    texts = [c["text"] for c in s.children(box["hwnd"])]
    s.screenshot("journal-message")
    check(any(t.startswith(opening) and t.endswith(JOURNAL_CONSEQUENCE) for t in texts), f"the message says {texts}")
    s.close_window(box["hwnd"])
    wait_until(lambda: not s.find_window(cls="#32770", visible=True), 10, "the message box to close",
               describe=s.describe_windows)
    app.check_running()
    close_vorlen(s, app, blade)
