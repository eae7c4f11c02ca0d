"""The output step of the xml generators: a generated header is rewritten only when its content
changes, so that a build which regenerates it compiles nothing again."""
import os


def write_if_changed(out, content):
    if os.path.exists(out) and open(out, encoding='utf-8').read() == content:
        return
    os.makedirs(os.path.dirname(out), exist_ok=True)
    with open(out, 'w', encoding='utf-8') as f:
        f.write(content)
