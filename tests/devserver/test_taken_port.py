"""A sample server started on a port another program holds (a second tools/run beside a first) ends at once
with status 2, saying which port and which option chose it, instead of running on without that listener or
ending with a bare trace."""
import os
import socket
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
DEVSERVER = os.path.normpath(os.path.join(HERE, "..", "..", "tools", "devserver", "devserver.py"))
OPTIONS = ("--http-port", "--tcp-port", "--cid-port", "--receipt-port")


def held_port():
    """A socket listening on a free port of 127.0.0.1, as another program's listener."""
    s = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    s.bind(("127.0.0.1", 0))
    s.listen(1)
    return s


class TakenPort(unittest.TestCase):
    def start_with_one_taken(self, taken_option):
        listeners = {option: held_port() for option in OPTIONS}
        try:
            ports = {option: s.getsockname()[1] for option, s in listeners.items()}
            # Every port but the taken one is let go just before the server opens it.
            for option, s in listeners.items():
                if option != taken_option:
                    s.close()
            args = [sys.executable, "-B", DEVSERVER]
            for option in OPTIONS:
                args += [option, str(ports[option])]
            with tempfile.TemporaryDirectory() as home:
                args += ["--receipt-dir", home]
                run = subprocess.run(args, capture_output=True, text=True, timeout=60)
            return run, ports[taken_option]
        finally:
            for s in listeners.values():
                s.close()

    def test_each_port_taken_ends_the_server_saying_so(self):
        for option in OPTIONS:
            with self.subTest(option=option):
                run, port = self.start_with_one_taken(option)
                self.assertEqual(run.returncode, 2, run.stderr)
                self.assertIn("port %d (%s) on 127.0.0.1 is taken" % (port, option), run.stderr)
                self.assertNotIn("Traceback", run.stderr)


if __name__ == "__main__":
    unittest.main()
