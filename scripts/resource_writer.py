"""What the template writers share: the checked-in resources they read, and the output root
they write under (resources/ unless --out names another, as the check that every writer still
writes what is checked in does)."""

import argparse
import json
import os

# The checked-in resources: a writer copies some sprites from atlases found here.
RESOURCES = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "resources")


def output_root(doc):
    parser = argparse.ArgumentParser(description=doc.strip().splitlines()[0])
    parser.add_argument("--out", metavar="DIR", default=RESOURCES,
                        help="the folder written as resources/ (default: the checked-in resources/)")
    return parser.parse_args().out


def write_text(root, path, text):
    full = os.path.join(root, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as out:
        out.write(text + "\n")


def write_json(root, path, data):
    write_text(root, path, json.dumps(data, ensure_ascii=False, indent=1))
