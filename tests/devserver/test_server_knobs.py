"""The sample server's knobs for trying the program by hand against a server that misbehaves: a message
pushed over HTTP reaches the next message poll (an alert, or the server's end of the program), a
request code given --fault gets its connection cut (reset) or a reply that is not JSON (spoil), while the
other codes are answered as before, and a code's replies held over HTTP (/stall) from then on go at once
when the hold is taken off."""
import json
import os
import socket
import struct
import subprocess
import sys
import tempfile
import time
import unittest
import urllib.parse
import urllib.request

HERE = os.path.dirname(os.path.abspath(__file__))
DEVSERVER = os.path.normpath(os.path.join(HERE, "..", "..", "tools", "devserver", "devserver.py"))


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def request(reqnum, val):
    body = json.dumps({"REQNUM": reqnum, "CALLTYPE": "ADM3", "VAL": val, "PAGECOUNT": "3000",
                       "INFO": "sample\u2502"}).encode("utf-8")
    return struct.pack("<I", len(body)) + body


def read_frame(sock):
    """(frame type, body bytes), or None when the server cut the connection."""
    head = b""
    try:
        while len(head) < 4:
            chunk = sock.recv(4 - len(head))
            if not chunk:
                return None
            head += chunk
        (n,) = struct.unpack("<I", head)
        data = b""
        while len(data) < n:
            chunk = sock.recv(n - len(data))
            if not chunk:
                return None
            data += chunk
    except ConnectionResetError:
        return None
    return data[:1].decode("ascii"), data[5:]


class ServerKnobs(unittest.TestCase):
    def setUp(self):
        self.home = tempfile.TemporaryDirectory()
        self.http, self.tcp = free_port(), free_port()
        self.server = subprocess.Popen(
            [sys.executable, "-B", DEVSERVER, "--http-port", str(self.http), "--tcp-port", str(self.tcp),
             "--cid-port", str(free_port()), "--receipt-dir", self.home.name,
             "--fault", "CSDVRY:spoil", "--fault", "CS01_25_V02:reset"],
            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        deadline = time.monotonic() + 30
        while time.monotonic() < deadline:
            try:
                socket.create_connection(("127.0.0.1", self.tcp), timeout=1).close()
                urllib.request.urlopen("http://127.0.0.1:%d/connectInfo.jsp" % self.http, timeout=1).close()
                return
            except OSError:
                time.sleep(0.1)
        self.fail("the sample server did not start")

    def tearDown(self):
        self.server.kill()
        self.server.wait()
        self.server.stderr.close()
        self.home.cleanup()

    def ask(self, sock, reqnum, val=""):
        sock.sendall(request(reqnum, val))
        frames = []
        while True:
            f = read_frame(sock)
            if f is None:
                return frames, False
            frames.append(f)
            if f[0] != "2":
                return frames, True

    def poll_rows(self, sock, stamp):
        frames, answered = self.ask(sock, "MG00_01_V01", "\u2502" * 7 + stamp)
        self.assertTrue(answered)
        reply = json.loads(frames[-1][1].decode("utf-8"), strict=False)
        rows = []
        for f in frames:
            rows += json.loads(f[1].decode("utf-8"), strict=False).get("OUT_ROW1", [])
        return rows, reply.get("OUT_VAL", "")

    def test_a_pushed_message_comes_with_the_next_poll_once(self):
        with socket.create_connection(("127.0.0.1", self.tcp), timeout=10) as sock:
            _, stamp = self.poll_rows(sock, "")
            query = urllib.parse.urlencode({"kind": "7001", "view": "1", "content": "점검으로 종료합니다."})
            with urllib.request.urlopen("http://127.0.0.1:%d/message?%s" % (self.http, query), timeout=5) as r:
                self.assertEqual(r.status, 200)
            rows, stamp = self.poll_rows(sock, stamp)
            pushed = [r for r in rows if "7001" in r and "점검으로 종료합니다." in r]
            self.assertEqual(len(pushed), 1, rows)
            rows, _ = self.poll_rows(sock, stamp)
            self.assertFalse([r for r in rows if "7001" in r], rows)

    def test_faults_cut_or_spoil_only_their_codes(self):
        with socket.create_connection(("127.0.0.1", self.tcp), timeout=10) as sock:
            frames, answered = self.ask(sock, "CSDVRY")
            self.assertTrue(answered)
            with self.assertRaises(ValueError):
                json.loads(frames[-1][1].decode("utf-8"))
            # A spoiled reply leaves the connection open for the next request.
            _, stamp = self.poll_rows(sock, "")
            self.assertTrue(stamp)
            frames, answered = self.ask(sock, "CS01_25_V02")
            self.assertFalse(answered)
            self.assertEqual(frames, [])

    def test_a_hold_set_while_running_is_taken_off_with_its_replies(self):
        base = "http://127.0.0.1:%d/stall?" % self.http
        with urllib.request.urlopen(base + "code=MG00_01_V01&ms=600000", timeout=5) as r:
            self.assertEqual(r.status, 200)
        with socket.create_connection(("127.0.0.1", self.tcp), timeout=20) as sock:
            sock.sendall(request("MG00_01_V01", ""))
            sock.settimeout(1)
            with self.assertRaises(socket.timeout):
                sock.recv(1)
            with urllib.request.urlopen(base + "code=MG00_01_V01&ms=0", timeout=5) as r:
                self.assertEqual(r.status, 200)
            sock.settimeout(10)
            began = time.monotonic()
            self.assertIsNotNone(read_frame(sock))
            self.assertLess(time.monotonic() - began, 5)
            # No longer held.
            _, stamp = self.poll_rows(sock, "")
            self.assertTrue(stamp)


if __name__ == "__main__":
    unittest.main()
