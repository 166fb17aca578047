#!/usr/bin/env python3
"""Checks the player style's album in a browser served over HTTP: the page shows every thumbnail and the
first slide, Next shows the second, and the browser's console stays free of errors.

usage: web_album_player_check.py ALBUM_FOLDER THUMBNAIL_COUNT
Prints one line per failed check and exits 1 then."""
import socket
import subprocess
import sys
import time

from selenium import webdriver
from selenium.webdriver.chrome.options import Options
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def main():
    folder, count = sys.argv[1], int(sys.argv[2])
    port = free_port()
    server = subprocess.Popen([sys.executable, "-m", "http.server", "--bind", "127.0.0.1", str(port)],
                              cwd=folder, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    failures = []
    driver = None
    try:
        for _ in range(100):
            try:
                socket.create_connection(("127.0.0.1", port), timeout=0.2).close()
                break
            except OSError:
                time.sleep(0.05)
        options = Options()
        for argument in ("--headless", "--no-sandbox", "--disable-gpu", "--window-size=1024,768"):
            options.add_argument(argument)
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
        driver.get("http://127.0.0.1:%d/index.html" % port)
        wait = WebDriverWait(driver, 10)
        wait.until(lambda d: len(d.find_elements(By.CSS_SELECTOR, "#thumbs img")) == count)
        wait.until(lambda d: d.find_elements(By.ID, "slide"))
        first = driver.find_element(By.ID, "slide").get_attribute("src")
        expected = driver.find_elements(By.CSS_SELECTOR, "#thumbs img")[0].get_attribute("src").replace("/thumbs/", "/slides/")
        if first != expected:
            failures.append("the first slide is %s, not %s" % (first, expected))
        second = driver.find_elements(By.CSS_SELECTOR, "#thumbs img")[1].get_attribute("src").replace("/thumbs/", "/slides/")
        driver.find_element(By.ID, "next").click()
        wait.until(lambda d: d.find_element(By.ID, "slide").get_attribute("src") == second)
        # Every picture has loaded: a broken one would leave naturalWidth 0.
        broken = driver.execute_script(
            "return Array.from(document.images).filter(function (i) { return !i.complete || !i.naturalWidth; })"
            ".map(function (i) { return i.src; });")
        if broken:
            failures.append("pictures that did not load: %s" % broken)
        for entry in driver.get_log("browser"):
            if entry.get("level") == "SEVERE":
                failures.append("console: %s" % entry.get("message"))
    except Exception as error:  # any failed wait or driver error is a failed check
        failures.append("%s: %s" % (type(error).__name__, error))
    finally:
        if driver:
            driver.quit()
        server.terminate()
        server.wait()
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
