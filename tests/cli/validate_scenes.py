"""Validates scene and prefab files against the schema bank-game --schema made.

usage: validate_scenes.py SCHEMA FILE...

Each file must name the schema with "$schema" and meet it. A broken copy of
the first file must not: the validator really looks. Prints every problem,
then "validate: files=N problems=P"; exit 1 when P > 0.
"""
import copy
import json
import os
import sys

import jsonschema


def problems(validator, doc):
    for e in sorted(validator.iter_errors(doc), key=lambda e: list(e.absolute_path)):
        yield "/" + "/".join(str(p) for p in e.absolute_path), e.message


def main():
    schema_file, files = sys.argv[1], sys.argv[2:]
    with open(schema_file) as f:
        schema = json.load(f)
    jsonschema.Draft202012Validator.check_schema(schema)
    validator = jsonschema.Draft202012Validator(schema)
    found = 0
    for path in files:
        with open(path) as f:
            doc = json.load(f)
        named = os.path.normpath(os.path.join(os.path.dirname(path), doc.get("$schema", "")))
        if named != os.path.normpath(schema_file):
            print(f"{path}: /$schema: expected the path of {schema_file}, not {doc.get('$schema')!r}")
            found += 1
        for where, what in problems(validator, doc):
            print(f"{path}: {where}: {what}")
            found += 1
    # A component type the registry does not have, a field of the wrong kind
    # and an unknown key of an object: each is an error.
    broken = copy.deepcopy(json.load(open(files[0])))
    target = broken["objects"][0] if "objects" in broken else broken
    target["components"] = [{"type": "NoSuchType"}, {"type": "Text", "fontSize": "big"}]
    target["colour"] = "red"
    if len(list(problems(validator, broken))) < 3:
        print(f"{files[0]}: a broken copy passes the schema")
        found += 1
    print(f"validate: files={len(files)} problems={found}")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
