# Played after whole_game.txt against the same save directory: from the title, 続きから
# and the first book, which holds the game saved last; the story select comes back.
# Built against any save in the first book (the builder's fixture); loading takes the
# same frames whatever the book holds.
load_first_book()
