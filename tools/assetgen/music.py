#!/usr/bin/env python3
"""The game's music: each song is a module in songs/ with a `render()` returning its loop.

    music.py --list          "<runtime path> songs/<module>.py", one song a line
    music.py PATH OUT.wav    renders that song
"""
import importlib
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from synth import write_wav  # noqa: E402

# runtime path under assets/ -> module in songs/
SONGS = {
    "sounds/title.mp3": "title",
    "editor/music/editormusic.mp3": "editor",
    "sounds/song_01.mp3": "song_01",
    "sounds/song_02.mp3": "song_02",
    "sounds/song_03.mp3": "song_03",
    "sounds/song_04.mp3": "song_04",
    "sounds/song_05.mp3": "song_05",
    "sounds/song_06.mp3": "song_06",
}


def main(argv):
    if argv[1:] == ["--list"]:
        for path, module in sorted(SONGS.items()):
            print(f"{path} songs/{module}.py")
        return
    module = importlib.import_module("songs." + SONGS[argv[1]])
    write_wav(argv[2], module.render(), peak=0.8)


if __name__ == "__main__":
    main(sys.argv)
