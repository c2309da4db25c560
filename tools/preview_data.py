#!/usr/bin/python3
# Mock-up of the game screen built from the data folder, for judging the pictures with
# the game's white text over them before a build: slots, score emblems, turn button.
#   tools/preview_data.py <data folder> <output.png> [end]

import sys
from pathlib import Path

from PIL import Image, ImageDraw, ImageFont

WIDTH, HEIGHT = 1920, 1080
SMALL_EM, LARGE_EM = 24, 48          # sizes 18 and 36 at 96 dots per inch
SAMPLE_SLOTS = [("Vaelith Orrun", 7), None, ("Quorréx", 3), ("Mu", 1), None]


def load_font(data, em):
    """The game's font when it is in place, otherwise a bold system font of the same size."""
    game_font = data / "Montserrat-Bold.ttf"
    name = str(game_font) if game_font.exists() else "DejaVuSans-Bold.ttf"
    return ImageFont.truetype(name, em)


def line_height(font):
    ascent, descent = font.getmetrics()
    return ascent + descent


def draw_slots(screen, pen, data, small, large):
    top = 648 - line_height(small)
    for index in range(5):
        left = index * 480
        screen.paste(Image.open(data / f"emptySlot{index + 1}.jpg").resize((480, 480)), (left, top))
        pen.rectangle([left, top, left + 479, top + 479], outline="white")
        pen.text((left, 648), f"Storage {index + 1}:", font=small, fill="white", anchor="ls")
        alien = SAMPLE_SLOTS[index]
        content = f"{alien[0]} ({alien[1]})" if alien else "Empty"
        pen.text((left, 648 + line_height(small)), content, font=small, fill="white", anchor="ls")
        if alien:
            pen.text((left + 240, top + 240), str(alien[1]), font=large, fill="white", anchor="mm")


def draw_players(screen, pen, data, small, large, end_screen):
    scores = [4, 6, 2, 6]
    for index in range(5):
        emblem = Image.open(data / f"score{index + 1}.jpg").resize((304, 304))
        screen.paste(emblem, (10 + index * 380 - 38, 263))
    labels = ["(YOU) Player 1:", "(AI) Player 2:", "(AI) Player 3:", "(AI) Player 4:"]
    offset = int(pen.textlength("XXX", font=large))
    for index, (label, score) in enumerate(zip(labels, scores)):
        pen.text((index * 380 + 10, 324), label, font=small, fill="white", anchor="ls")
        pen.text((index * 380 + 10 + offset, 377), str(score), font=large, fill="white", anchor="ls")
        if end_screen:
            verdict = "WINNER" if score == max(scores) else "LOSER"
            pen.text((10 + index * 380 - 38 + 152, 263 + 152), verdict, font=large,
                     fill="white", anchor="mm")


def draw_turn_button(screen, pen, data, small, banner, end_screen):
    top = 648 - 480 - line_height(small)
    screen.paste(Image.open(data / "turn.jpg").resize((480, 480)), (1440, top))
    if end_screen:
        pen.text((1680, top + 360), "New Game", font=banner, fill="white", anchor="ms")
    else:
        pen.text((1680, top + 240), "Next Turn", font=banner, fill="white", anchor="mm")


def main(data_dir, output, end_screen):
    data = Path(data_dir)
    small, large = load_font(data, SMALL_EM), load_font(data, LARGE_EM)
    screen = Image.new("RGB", (WIDTH, HEIGHT), (60, 60, 60))
    pen = ImageDraw.Draw(screen)
    pen.text((10, 40), "Game Turn: 3 of 8 ", font=small, fill="white")
    draw_slots(screen, pen, data, small, large)
    draw_players(screen, pen, data, small, large, end_screen)
    draw_turn_button(screen, pen, data, small, large, end_screen)
    screen.save(output)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2], len(sys.argv) > 3 and sys.argv[3] == "end")
