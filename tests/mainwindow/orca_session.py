# SPDX-License-Identifier: GPL-3.0-or-later
"""A private desktop for the screen-reader test: an X server, a window
manager, a D-Bus session bus with its accessibility bus, Orca with a debug
log, and the game. Everything is started here and ended here, by process
group id, so nothing of another session is touched."""

import os
import re
import shutil
import signal
import subprocess
import tempfile
import time


SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*)'\s*(?:\{.*\})?$")


LINE_BUFFERED_LOG = """
import builtins, os
_open = builtins.open
_log = os.environ.get("QUENDO_ORCA_LOG")
def _open_log_by_line(file, mode="r", buffering=-1, *args, **kwargs):
    if _log and file == _log and "w" in mode:
        buffering = 1
    return _open(file, mode, buffering, *args, **kwargs)
builtins.open = _open_log_by_line
"""


class Unavailable(Exception):
    """Something the test needs cannot start here: the test skips."""


def free_display():
    n = 140
    while os.path.exists("/tmp/.X%d-lock" % n) or os.path.exists("/tmp/.X11-unix/X%d" % n):
        n += 1
    return ":%d" % n


def own_process_namespace():
    """Whether programs can be started in a process namespace of their own."""
    if not shutil.which("unshare"):
        return False
    return subprocess.run(["unshare", "--pid", "--fork", "--mount-proc", "true"],
                          capture_output=True).returncode == 0


class Session:
    def __init__(self, program, keep=None):
        self.program = program
        self.keep = bool(keep)
        self.dir = keep or tempfile.mkdtemp(prefix="quendo-orca-")
        os.makedirs(self.dir, exist_ok=True)
        self.procs = []
        self.env = dict(os.environ)
        self.orca_log = os.path.join(self.dir, "orca.log")
        self.game = None

    # ---- starting -------------------------------------------------------------

    def _spawn(self, name, args, env=None, stdout=None):
        out = stdout or open(os.path.join(self.dir, name + ".log"), "wb")
        p = subprocess.Popen(args, env=env or self.env, stdout=out, stderr=subprocess.STDOUT,
                             stdin=subprocess.DEVNULL, start_new_session=True)
        self.procs.append(p)
        return p

    def start_x(self):
        for tool in ("Xvfb", "dbus-daemon", "xdotool"):
            if not shutil.which(tool):
                raise Unavailable("%s is not installed" % tool)
        display = free_display()
        x = self._spawn("xvfb", ["Xvfb", display, "-screen", "0", "1280x800x24", "-nolisten", "tcp"])
        for _ in range(100):
            if os.path.exists("/tmp/.X11-unix/X" + display[1:]):
                break
            if x.poll() is not None:
                raise Unavailable("Xvfb did not start")
            time.sleep(0.05)
        else:
            raise Unavailable("Xvfb did not start")
        self.env["DISPLAY"] = display
        if shutil.which("openbox"):
            self._spawn("openbox", ["openbox"])

    def start_bus(self):
        runtime = os.path.join(self.dir, "run")
        os.makedirs(runtime, mode=0o700, exist_ok=True)
        self.env["XDG_RUNTIME_DIR"] = runtime
        self.env["XDG_CONFIG_HOME"] = os.path.join(self.dir, "config")
        self.env["XDG_DATA_HOME"] = os.path.join(self.dir, "data")
        self.env["XDG_CACHE_HOME"] = os.path.join(self.dir, "cache")
        self.env["HOME"] = os.path.join(self.dir, "home")
        for k in ("XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "HOME"):
            os.makedirs(self.env[k], exist_ok=True)
        self.env.pop("AT_SPI_BUS_ADDRESS", None)
        r, w = os.pipe()
        p = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=%d" % w],
                             env=self.env, pass_fds=(w,), stdin=subprocess.DEVNULL,
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
        self.procs.append(p)
        os.close(w)
        address = os.read(r, 4096).decode().strip()
        os.close(r)
        if not address:
            raise Unavailable("the D-Bus session bus did not start")
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address
        launcher = "/usr/libexec/at-spi-bus-launcher"
        if not os.path.exists(launcher):
            raise Unavailable("at-spi2-core is not installed")
        self._spawn("atspi", [launcher, "--launch-immediately"])
        # The accessibility bus answers once the launcher has it.
        for _ in range(100):
            r = subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                                "org.a11y.Bus.GetAddress"], env=self.env, capture_output=True, text=True)
            if r.returncode == 0 and "unix:" in r.stdout:
                break
            time.sleep(0.1)
        else:
            raise Unavailable("the accessibility bus did not start")
        subprocess.run(["dbus-send", "--session", "--dest=org.a11y.Bus", "/org/a11y/bus",
                        "org.freedesktop.DBus.Properties.Set", "string:org.a11y.Status", "string:IsEnabled",
                        "variant:boolean:true"], env=self.env, capture_output=True)
        os.environ.update({k: self.env[k] for k in ("DBUS_SESSION_BUS_ADDRESS", "DISPLAY", "XDG_RUNTIME_DIR")})

    def start_sound(self):
        """A sound server of the session's own with a null sink, in its runtime
        folder. Where speech-dispatcher is installed Orca speaks through it, and
        it waits for a sound device before it answers; without one Orca hangs
        at its first words. Without pulseaudio nothing starts: Orca is then
        only heard where speech-dispatcher is missing too."""
        if not shutil.which("pulseaudio"):
            return False
        pulse = os.path.join(self.env["XDG_RUNTIME_DIR"], "pulse")
        os.makedirs(pulse, mode=0o700, exist_ok=True)
        socket = os.path.join(pulse, "native")
        # -n: none of the machine's configuration; --system=no lets root run it too.
        self._spawn("pulseaudio", ["pulseaudio", "--daemonize=no", "-n", "--system=no", "--exit-idle-time=-1",
                                   "--disallow-exit", "--use-pid-file=no", "--disable-shm=yes", "--realtime=no",
                                   "--high-priority=no", "--log-target=stderr", "--log-level=error",
                                   "--load=module-null-sink sink_name=quendo_null",
                                   "--load=module-native-protocol-unix auth-anonymous=1 socket=" + socket])
        for _ in range(100):
            if os.path.exists(socket):
                self.env["PULSE_SERVER"] = "unix:" + socket
                return True
            time.sleep(0.05)
        return False

    def _started_here(self):
        """The speech-dispatcher processes of this session: Orca starts the
        server on demand and it leaves Orca's process group, but it keeps the
        session's private runtime folder in its environment."""
        mark = ("XDG_RUNTIME_DIR=" + self.env.get("XDG_RUNTIME_DIR", "")).encode()
        found = []
        for entry in os.listdir("/proc"):
            if not entry.isdigit():
                continue
            try:
                with open("/proc/%s/cmdline" % entry, "rb") as f:
                    cmd = f.read()
                with open("/proc/%s/environ" % entry, "rb") as f:
                    env = f.read().split(b"\0")
            except OSError:
                continue
            if (b"speech-dispatcher" in cmd or b"sd_" in cmd) and mark in env:
                found.append(int(entry))
        return found

    def stop_speech_dispatcher(self):
        if "XDG_RUNTIME_DIR" not in self.env:
            return
        for sig, wait in ((signal.SIGTERM, 3.0), (signal.SIGKILL, 1.0)):
            pids = self._started_here()
            if not pids:
                return
            for pid in pids:
                try:
                    os.kill(pid, sig)
                except ProcessLookupError:
                    pass
            end = time.time() + wait
            while time.time() < end and self._started_here():
                time.sleep(0.1)

    def start_orca(self):
        if not shutil.which("orca"):
            return False
        prefs = os.path.join(self.dir, "orca-prefs")
        os.makedirs(prefs, exist_ok=True)
        # Orca writes its debug log through a buffer of its own, so what it said
        # last would wait there; its Python opens that one file line by line.
        site = os.path.join(self.dir, "orca-site")
        os.makedirs(site, exist_ok=True)
        with open(os.path.join(site, "sitecustomize.py"), "w") as f:
            f.write(LINE_BUFFERED_LOG)
        env = dict(self.env)
        env["PYTHONPATH"] = site
        env["QUENDO_ORCA_LOG"] = self.orca_log
        # Orca allows one copy per user and kills the others when told to
        # replace them, the user's own screen reader or another test's among
        # them. In a process namespace of its own it sees only itself; without
        # one it does not start while another Orca runs.
        args = ["orca", "-u", prefs, "--debug-file", self.orca_log]
        if own_process_namespace():
            args = ["unshare", "--pid", "--fork", "--mount-proc"] + args
        elif shutil.which("pgrep") and subprocess.run(["pgrep", "-u", str(os.getuid()), "-x", "orca"],
                                                      capture_output=True).returncode == 0:
            return False
        self._spawn("orca", args, env=env)
        for _ in range(150):
            if os.path.exists(self.orca_log) and "ORCA: Orca is now running" in self.orca_text():
                return True
            time.sleep(0.1)
        return os.path.exists(self.orca_log)

    def write_settings(self, lines):
        folder = os.path.join(self.env["XDG_CONFIG_HOME"], "Quendo")
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, "Quendo.ini"), "w") as f:
            f.write("[Optionen]\n" + "".join("%s=%s\n" % kv for kv in lines))

    def start_game(self, extra_env=None):
        env = dict(self.env)
        env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        env["QT_ACCESSIBILITY"] = "1"
        env.pop("QT_QPA_PLATFORM", None)
        env.update(extra_env or {})
        self.game = self._spawn("quendo", [self.program], env=env)
        return self.game

    # ---- reading ----------------------------------------------------------------

    def orca_text(self):
        try:
            with open(self.orca_log, errors="replace") as f:
                return f.read()
        except OSError:
            return ""

    def speech(self):
        """What Orca said, in order."""
        out = []
        for line in self.orca_text().splitlines():
            m = SPOKEN.search(line)
            if m:
                out.append(m.group(1))
        return out

    def wait_speech(self, wanted, since=0, timeout=40.0):
        """Waits until Orca has said a text containing `wanted` after the first
        `since` texts; returns it, or None."""
        end = time.time() + timeout
        while time.time() < end:
            for text in self.speech()[since:]:
                if wanted in text:
                    return text
            time.sleep(0.2)
        return None

    def key(self, *keys, delay=0.25):
        for k in keys:
            subprocess.run(["xdotool", "key", "--clearmodifiers", k], env=self.env, check=False)
            time.sleep(delay)

    # ---- ending -----------------------------------------------------------------

    def stop(self):
        for p in reversed(self.procs):
            if p.poll() is None:
                try:
                    os.killpg(p.pid, signal.SIGTERM)
                except ProcessLookupError:
                    pass
        deadline = time.time() + 5
        for p in self.procs:
            try:
                p.wait(max(0.1, deadline - time.time()))
            except subprocess.TimeoutExpired:
                try:
                    os.killpg(p.pid, signal.SIGKILL)
                except ProcessLookupError:
                    pass
                p.wait()
        self.stop_speech_dispatcher()
        if not self.keep:
            shutil.rmtree(self.dir, ignore_errors=True)


def settle(session, quiet=0.8, limit=15.0):
    """Waits until Orca has worked through its events: its log stops growing."""
    end = time.time() + limit
    last = -1
    still_since = time.time()
    while time.time() < end:
        try:
            size = os.path.getsize(session.orca_log)
        except OSError:
            size = 0
        if size != last:
            last = size
            still_since = time.time()
        elif time.time() - still_since >= quiet:
            return
        time.sleep(0.1)
