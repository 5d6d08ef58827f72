# SPDX-License-Identifier: LGPL-2.1-or-later
"""The README's settings.ini text picks a GTK 4 method as written: the first
```ini block after the README names settings.ini is copied, unchanged, into
gtk-4.0/settings.ini under a fresh XDG_CONFIG_HOME, and a GTK 4 program that
names no method through its environment types Привет with it.

Usage: /usr/bin/python3 check_readme_settings.py README DEFAULT_METHOD_TEST
"""
import os
import re
import subprocess
import sys
import tempfile


def settings_text(readme):
    with open(readme, encoding="utf-8") as f:
        text = f.read()
    block = re.search(r"```ini\n(.*?)```", text[text.index("settings.ini"):], re.S)
    return block.group(1) if block else None


def main():
    readme, test = sys.argv[1:3]
    text = settings_text(readme)
    if text is None:
        print(f"{readme}: have no ```ini block after settings.ini, want one")
        return 1
    with tempfile.TemporaryDirectory() as config:
        os.makedirs(os.path.join(config, "gtk-4.0"))
        with open(os.path.join(config, "gtk-4.0", "settings.ini"), "w", encoding="utf-8") as f:
            f.write(text)
        env = {k: v for k, v in os.environ.items() if k != "GTK_IM_MODULE"}
        env["XDG_CONFIG_HOME"] = config
        typed = subprocess.run([test, "--gtest_filter=Gtk4DefaultMethod.PickedBySettingsFile"],
                               env=env, capture_output=True, text=True)
    if typed.returncode != 0:
        print(f"the README's settings.ini did not pick the method:\n{text}\n{typed.stdout}{typed.stderr}")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
