"""unixODBC's files in a scratch directory, made from the shipped templates, and
hs2server children with their call logs, for the pyodbc scripts. Needs
ORVEX_DRIVER_FILE, ORVEX_CONFIG_DIR, ORVEX_MESSAGES_DIR, ORVEX_HS2SERVER and
ORVEX_DATA_DIR."""
import os
import pathlib
import subprocess
import tempfile
import time

CONFIG = pathlib.Path(os.environ["ORVEX_CONFIG_DIR"])
DATA = pathlib.Path(os.environ["ORVEX_DATA_DIR"])


class Server:
    """hs2server on a free loopback port with the sample data."""

    def __init__(self, directory, name, options=()):
        self.port_file = directory / (name + ".port")
        self.call_log = directory / (name + ".calls")
        self.process = subprocess.Popen(
            [os.environ["ORVEX_HS2SERVER"], "--port", "0", "--port-file", str(self.port_file),
             "--call-log", str(self.call_log), "--data", str(DATA / "sample.sql"), *options],
            stdout=subprocess.DEVNULL)
        while not self.port_file.exists() or not self.port_file.read_text().strip():
            if self.process.poll() is not None:
                raise RuntimeError("hs2server exited before it listened")
            time.sleep(0.01)
        self.port = int(self.port_file.read_text())

    def calls(self):
        return self.call_log.read_text().splitlines() if self.call_log.exists() else []

    def stop(self):
        self.process.terminate()
        self.process.wait()


class Scratch:
    """The driver registered by its shipped name and the shipped data source at
    the first server's port; the data source keeps or drops UseNativeQuery."""

    def __init__(self, native=True):
        self.directory = tempfile.TemporaryDirectory()
        self.root = pathlib.Path(self.directory.name)
        self.native = native
        self.servers = []
        templates = {
            "odbcinst.ini": ("@ORVEX_DRIVER_FILE@", os.environ["ORVEX_DRIVER_FILE"]),
            "orvex.impalaodbc.ini": ("@ORVEX_MESSAGES_FILES@", os.environ["ORVEX_MESSAGES_DIR"]),
        }
        for name, (placeholder, value) in templates.items():
            (self.root / name).write_text((CONFIG / (name + ".in")).read_text().replace(placeholder, value))
        os.environ.update(ODBCSYSINI=str(self.root), ODBCINI=str(self.root / "odbc.ini"),
                          ORVEXINI=str(self.root / "orvex.impalaodbc.ini"))

    def start_server(self, options=()):
        server = Server(self.root, "server%d" % len(self.servers), options)
        if not self.servers:
            lines = []
            for line in (CONFIG / "odbc.ini.in").read_text().splitlines():
                if line.startswith("Port="):
                    line = "Port=%d" % server.port
                if self.native or not line.startswith("UseNativeQuery="):
                    lines.append(line)
            (self.root / "odbc.ini").write_text("\n".join(lines) + "\n")
        self.servers.append(server)
        return server

    def close(self):
        for server in self.servers:
            server.stop()
        self.directory.cleanup()
