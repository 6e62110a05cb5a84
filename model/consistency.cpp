// Consistency check of the board.
