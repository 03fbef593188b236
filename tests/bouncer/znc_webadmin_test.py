#!/usr/bin/python3
"""The quizzle module's page in ZNC's web interface, driven through headless Chromium against a
real znc: user alice logs in through ZNC's login form, reads her network's page and changes the
answer file, the timings and the trusted bots through its form; the change is what the module's
commands make of it. User bob can neither see nor change alice's page, and a POST without the
form's CSRF token changes nothing.

Usage: znc_webadmin_test.py ZNC QUIZZLE_ZNC_MODULE QUIZZLE_MODULE TEMPLATE_FOLDER
Set QUIZZLE_SCREENSHOT=FILE.png to keep a picture of the page."""
import configparser
import os
import pathlib
import shutil
import socket
import subprocess
import sys
import tempfile
import time
import unittest
import urllib.error
import urllib.parse
import urllib.request

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By

ZNC, ZNC_MODULE, QUIZZLE_MODULE, TEMPLATES = sys.argv[1:5]
TIMINGS = ["A1", "A2", "B1", "B2", "C1", "C2"]


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def wait_until(check, what, seconds=15):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if check():
            return
        time.sleep(0.2)
    raise AssertionError("timed out waiting for " + what)


def user_block(name, network, channels):
    # No server: the page and the plug-ins need no IRC connection.
    return (f"<User {name}>\n  Pass = plain#secret\n  Admin = false\n  Nick = {name}\n  Ident = {name}\n"
            f"  <Network {network}>\n    LoadModule = quizzle {channels}\n  </Network>\n</User>\n")


class Znc:
    """A znc of its own with alice (network alpha, #trivia and #other) and bob (network beta)."""

    def __init__(self):
        self.folder = pathlib.Path(tempfile.mkdtemp(prefix="quizzle-webadmin-"))
        self.port = free_port()
        data = self.folder / "znc"
        # As the README's install step lays them out, templates in the module's data folder.
        module_data = data / "modules" / "quizzle"
        (module_data / "Trivia").mkdir(parents=True)
        shutil.copy(ZNC_MODULE, data / "modules" / "quizzle.so")
        shutil.copy(QUIZZLE_MODULE, module_data / "Quizzle.so")
        shutil.copytree(TEMPLATES, module_data / "tmpl")
        (data / "configs").mkdir()
        (data / "configs" / "znc.conf").write_text(
            "Version = 1.8.2\n"
            f"<Listener web>\n  Host = 127.0.0.1\n  Port = {self.port}\n  IPv4 = true\n  IPv6 = false\n"
            "  SSL = false\n  AllowIRC = false\n  AllowWeb = true\n</Listener>\n"
            + user_block("alice", "alpha", "#trivia #other") + user_block("bob", "beta", "#bobs"))
        alpha = self.network_data("alice", "alpha") / "Trivia"
        alpha.mkdir(parents=True)
        (alpha / "Quiz.dat").write_text("Capital of France?|Paris\nLargest planet?|Jupiter\nRed planet?|Mars\n")
        (alpha / "Custom.dat").write_text("Boiling point of water in C?|100\nSmallest prime?|2\n")
        command = [ZNC, "--foreground", "--no-color", "--datadir", str(data)]
        if os.geteuid() == 0:
            # As root znc waits half a minute before it starts.
            subprocess.run(["chown", "-R", "nobody:nogroup", str(self.folder)], check=True)
            command = ["setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups"] + command
        environment = {"PATH": os.environ["PATH"], "HOME": str(data), "LC_ALL": "C",
                       "XDG_DATA_HOME": str(data / "xdg-data"), "XDG_CONFIG_HOME": str(data / "xdg-config")}
        if os.environ.get("SANITIZER_RUNTIME"):
            # A module built with a sanitizer needs its runtime loaded into the plain znc program.
            environment["LD_PRELOAD"] = os.environ["SANITIZER_RUNTIME"]
        self.log = open(self.folder / "znc.log", "w+")
        self.process = subprocess.Popen(command, env=environment, stdout=self.log, stderr=subprocess.STDOUT)
        wait_until(self.listening, "znc to listen")

    def listening(self):
        with socket.socket() as probe:
            return probe.connect_ex(("127.0.0.1", self.port)) == 0

    def network_data(self, user, network):
        return self.folder / "znc" / "users" / user / "networks" / network / "moddata" / "quizzle"

    def settings(self, user, network):
        """The network's settings store as {"A1": "160", ..., "Bots": ...}; {} when there is none."""
        store = configparser.ConfigParser(interpolation=None)
        store.read(self.network_data(user, network) / "Quizzle" / "settings.ini")
        return {key.upper() if key != "bots" else "Bots": value
                for section in store.sections() for key, value in store[section].items()}

    def url(self, path):
        return f"http://127.0.0.1:{self.port}{path}"

    def stop(self):
        self.process.terminate()
        self.process.wait(10)
        self.log.seek(0)
        output = self.log.read()
        self.log.close()
        shutil.rmtree(self.folder, ignore_errors=True)
        return output


def browser(profile):
    options = webdriver.ChromeOptions()
    for argument in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
                     "--window-size=1200,1400", "--user-data-dir=" + profile):
        options.add_argument(argument)
    return webdriver.Chrome(service=Service(shutil.which("chromedriver") or "/usr/bin/chromedriver"), options=options)


class ZncWebadminTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.znc = Znc()
        cls.profile = tempfile.mkdtemp(prefix="quizzle-chromium-")
        cls.driver = browser(cls.profile)

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        shutil.rmtree(cls.profile, ignore_errors=True)
        output = cls.znc.stop()
        print("--- znc:\n" + output)  # shown by ctest when a test failed
        # In a sanitizer build the module's reports land in znc's output.
        for report in ("ERROR: AddressSanitizer", "WARNING: ThreadSanitizer", "runtime error:"):
            if report in output:
                raise AssertionError("the sanitizer reported a fault in znc")

    def log_in(self, user):
        self.driver.delete_all_cookies()
        self.driver.get(self.znc.url("/"))
        self.driver.find_element(By.ID, "user").send_keys(user)
        self.driver.find_element(By.ID, "pass").send_keys("secret")
        self.driver.find_element(By.CSS_SELECTOR, "input.submit").click()
        wait_until(lambda: "Logged in as" in self.driver.page_source, user + "'s login")

    def post(self, path, fields):
        """POSTs with the browser's session cookie, past the browser: (status, page)."""
        cookies = "; ".join(f"{c['name']}={c['value']}" for c in self.driver.get_cookies())
        request = urllib.request.Request(self.znc.url(path), data=urllib.parse.urlencode(fields).encode(),
                                         headers={"Cookie": cookies})
        try:
            with urllib.request.urlopen(request, timeout=10) as answer:
                return answer.status, answer.read().decode()
        except urllib.error.HTTPError as refused:
            return refused.code, refused.read().decode()

    def field(self, name):
        return self.driver.find_element(By.NAME, name).get_attribute("value")

    def set_field(self, name, value):
        element = self.driver.find_element(By.NAME, name)
        element.clear()
        element.send_keys(value)

    def test_1_alice_sees_and_changes_her_network(self):
        page = "/mods/network/alpha/quizzle/"
        self.log_in("alice")
        # ZNC lists the page in its menu under the network.
        self.driver.find_element(By.LINK_TEXT, "Quizzle").click()
        wait_until(lambda: self.driver.find_elements(By.NAME, "channels"), "alice's page")
        self.assertEqual(self.field("channels"), "#trivia #other")
        self.assertEqual([self.field(t) for t in TIMINGS], ["160", "185", "4", "7", "63", "80"])
        self.assertEqual(self.field("bots"), "")
        self.assertEqual(self.driver.find_element(By.ID, "learned").text, "2")

        self.set_field("answer #trivia", "Quiz.dat")
        for timing, value in zip(TIMINGS, ["1", "2", "3", "4", "5", "6"]):
            self.set_field(timing, value)
        self.set_field("bots", "TriviaBot, <b>Host</b>")
        self.driver.find_element(By.NAME, "save").click()
        wait_until(lambda: "Typed to *quizzle: #trivia /loadanswer Quiz.dat; #trivia /times 1 2 3 4 5 6"
                   in self.driver.page_source, "the page to say what it typed")

        wanted = {**dict(zip(TIMINGS, ["1", "2", "3", "4", "5", "6"])), "Bots": "TriviaBot,<b>Host</b>"}
        wait_until(lambda: self.znc.settings("alice", "alpha") == wanted, "the plug-ins to save the timings and bots")

        def shows_change():
            self.driver.get(self.znc.url(page))
            return self.field("answer #trivia") == "Quiz.dat" and self.field("C2") == "6"
        wait_until(shows_change, "the page to show the change")
        # The plug-ins' own answers to what the form typed, as *quizzle shows them.
        latest = [line.text for line in self.driver.find_elements(By.CSS_SELECTOR, "#latest li")]
        self.assertIn("[#trivia] Quizzle Now Loaded: Quiz.dat", latest)
        self.assertIn("[#other] Quizzle Trivia Bots: TriviaBot,<b>Host</b>", latest)
        self.assertEqual(self.field("bots"), "TriviaBot,<b>Host</b>")  # shown as text, not markup
        self.assertEqual(self.field("answer #other"), "")
        known = [cell.text for cell in self.driver.find_elements(By.CSS_SELECTOR, "td.known")]
        self.assertEqual(known, ["5", "0"])  # Quiz.dat and Custom.dat; #other has none loaded
        if os.environ.get("QUIZZLE_SCREENSHOT"):
            self.driver.save_screenshot(os.environ["QUIZZLE_SCREENSHOT"])

        # A channel more through the form: the module's own channels command, kept in znc.conf.
        self.set_field("channels", "#trivia #other #more")
        self.driver.find_element(By.NAME, "save").click()
        wait_until(lambda: self.driver.find_elements(By.NAME, "answer #more"), "the new channel on the page")
        wait_until(lambda: "quizzle #trivia #other #more" in
                   (self.znc.folder / "znc" / "configs" / "znc.conf").read_text(), "znc.conf to keep the channels")
        # A field with a line break is refused whole, with its reason.
        token = self.field("_CSRF_Check")
        status, answer = self.post(page, {"_CSRF_Check": token, "channels": "#trivia", "bots": "X\r\n/stopanswer",
                                          **{t: "7" for t in TIMINGS}})
        self.assertIn("The trusted bots may not hold a line break", answer)  # the page the form returns to
        self.driver.get(self.znc.url(page))
        self.assertEqual(self.field("channels"), "#trivia #other #more")
        self.assertEqual(self.znc.settings("alice", "alpha"), wanted)

    def test_2_post_without_csrf_token_changes_nothing(self):
        self.log_in("alice")
        before = self.znc.settings("alice", "alpha")
        fields = {"channels": "#trivia", "bots": "Mallory", **{t: "99" for t in TIMINGS}}
        for token in ({}, {"_CSRF_Check": "forged"}):
            status, answer = self.post("/mods/network/alpha/quizzle/", {**fields, **token})
            self.assertEqual(status, 403, answer)
            self.assertIn("cross-site request forgery", answer)
        time.sleep(1)  # what a taken form would have typed has reached the plug-ins by now
        self.assertEqual(self.znc.settings("alice", "alpha"), before)

    def test_3_bob_can_neither_see_nor_change_alices_page(self):
        self.log_in("bob")
        self.driver.get(self.znc.url("/mods/network/beta/quizzle/"))
        self.assertEqual(self.field("channels"), "#bobs")
        token = self.field("_CSRF_Check")  # bob's own, valid for his session
        self.assertNotIn("Quiz.dat", self.driver.page_source)
        self.driver.get(self.znc.url("/mods/network/alpha/quizzle/"))
        self.assertIn("Network [alpha] not found", self.driver.page_source)
        self.assertFalse(self.driver.find_elements(By.NAME, "channels"))
        before = self.znc.settings("alice", "alpha")
        status, answer = self.post("/mods/network/alpha/quizzle/",
                                   {"_CSRF_Check": token, "channels": "#trivia", "bots": "Mallory",
                                    **{t: "99" for t in TIMINGS}})
        self.assertEqual(status, 404, answer)
        time.sleep(1)
        self.assertEqual(self.znc.settings("alice", "alpha"), before)
        self.assertEqual(self.znc.settings("bob", "beta"), {})


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
