"""Checks of the soak's own judgement: the board it adjudicates on and the
line checker. Run: python3 -m unittest discover -s tools/soak"""

import unittest

from soak import (Board, charge_clock, clock_go, distinct_pvs, reported_time, timing_summary,
                  well_formed)


def played(fen, moves):
    board = Board(fen)
    for m in moves.split():
        board.play(m)
    return board


class BoardTest(unittest.TestCase):
    def test_check_after_moves(self):
        cases = [  # fen, moves, in check (the side to move)
            ("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "f2f3 e7e5 g2g4 d8h4", True),
            ("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "e2e4 e7e5", False),
            ("4k3/8/8/8/8/8/8/4K2R w K - 0 1", "e1g1", False),
            ("4k3/8/8/8/8/8/8/R3K3 w Q - 0 1", "e1c1 e8f8 c1b1", False),
            ("4k3/8/8/8/8/8/8/R3K3 w Q - 0 1", "e1c1 e8e7 d1d7", True),
            ("7k/P7/8/8/8/8/8/K7 w - - 0 1", "a7a8q", True),
            ("7k/P7/8/8/8/8/8/K7 w - - 0 1", "a7a8n", False),
            ("4k3/8/8/8/8/8/8/4K1N1 w - - 0 1", "g1f3 e8f8 f3g5 f8e8 g5f7", False),
            ("8/8/8/8/8/8/8/k1K3N1 w - - 0 1", "g1e2 a1a2 e2c3", True),
        ]
        for fen, moves, check in cases:
            with self.subTest(fen=fen, moves=moves):
                self.assertEqual(played(fen, moves).in_check(), check)

    def test_en_passant_removes_the_pawn(self):
        board = played("4k3/3p4/8/4P3/8/8/8/4K3 b - - 0 1", "d7d5 e5d6")
        self.assertNotIn((3, 4), board.squares)
        self.assertEqual(board.squares[(3, 5)], "P")

    def test_castling_moves_the_rook_and_drops_the_rights(self):
        board = played("r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "e1g1 e8c8")
        self.assertEqual(board.squares[(5, 0)], "R")
        self.assertEqual(board.squares[(3, 7)], "r")
        self.assertEqual(board.castling, set())

    def test_repetition_and_fifty_moves(self):
        board = Board("4k3/8/8/8/8/8/8/4K2R w - - 98 60")
        counts = [board.play(m) for m in "e1e2 e8e7 e2e1 e7e8 e1e2".split()]
        self.assertEqual(counts, [1, 1, 1, 2, 2])
        self.assertGreaterEqual(board.halfmoves, 100)

    def test_a_lost_right_makes_another_position(self):
        board = Board("r3k3/8/8/8/8/8/8/4K3 b q - 0 1")
        self.assertEqual([board.play(m) for m in "a8a7 e1e2 a7a8 e2e1".split()], [1, 1, 1, 1])

    def test_bare_material(self):
        for fen, bare in (("4k3/8/8/8/8/8/8/4KB2 w - - 0 1", True),
                          ("4k3/8/8/8/8/8/8/3NKB2 w - - 0 1", False),
                          ("4k3/8/8/8/8/8/4P3/4K3 w - - 0 1", False)):
            with self.subTest(fen=fen):
                self.assertEqual(Board(fen).bare(), bare)


class LineTest(unittest.TestCase):
    def test_lines(self):
        cases = [
            ("", True),
            ("bestmove e2e4", True),
            ("bestmove e7e8q", True),
            ("bestmove 0000", True),
            ("bestmove e2e9", False),
            ("bestmove e7e8=Q", False),
            ("info depth 5 score cp -12 nodes 100 nps 5 hashfull 0 time 3 pv e2e4 e7e5", True),
            ("info depth 5 score mate 3 pv e2e4", True),
            ("info depth x score cp 1", False),
            ("info depth 5 score 12 pv e2e4", False),
            ("info depth 5 score cp 1 pv e2e4 junk", False),
            ("info string anything at all", True),
            ("readyok", True),
            ("e2e4: 20", True),
            ("Nodes searched: 400", True),
            ("bestmove", False),
            ("Readyok", False),
        ]
        for line, ok in cases:
            with self.subTest(line=line):
                self.assertEqual(well_formed(line), ok)

    def test_every_distinct_pv_is_kept_in_order(self):
        lines = [
            "info depth 1 score cp 5 pv e2e4 e7e5",
            "info currmove d2d4 currmovenumber 2",
            "info depth 2 score cp 9 pv d2d4",
            "info depth 2 score cp 9 pv e2e4 e7e5",
            "info string pv a1a8",
            "info depth 3 score cp 7 pv",
            "bestmove d2d4",
        ]
        self.assertEqual(distinct_pvs(lines), [["e2e4", "e7e5"], ["d2d4"]])


class ClockTest(unittest.TestCase):
    def test_go_writes_whole_milliseconds(self):
        self.assertEqual(clock_go([1000.0, 987.6], 100.0), "go wtime 1000 btime 987 winc 100 binc 100")
        self.assertEqual(clock_go([0.4, 5.0], 0), "go wtime 1 btime 5 winc 0 binc 0")

    def test_a_clock_at_or_below_zero_falls(self):
        cases = [  # left, elapsed, increment, clock after, fell
            (1000.0, 30.0, 100.0, 1070.0, False),
            (30.0, 30.0, 100.0, 0.0, True),
            (20.0, 30.5, 100.0, -10.5, True),
        ]
        for left, elapsed, inc, after, fell in cases:
            with self.subTest(left=left, elapsed=elapsed):
                self.assertEqual(charge_clock(left, elapsed, inc), (after, fell))


class TimingTest(unittest.TestCase):
    def test_the_last_reported_time_counts(self):
        cases = [  # lines before bestmove, reported time
            (["info depth 1 score cp 5 time 1 pv e2e4", "info depth 2 score cp 5 time 7 pv e2e4"], 7),
            (["info depth 2 score cp 5 time 7 pv e2e4", "info string time 99", "readyok"], 7),
            (["info string book move"], None),
            ([], None),
        ]
        for lines, expected in cases:
            with self.subTest(lines=lines):
                self.assertEqual(reported_time(lines), expected)

    def test_overhead_is_wall_less_reported(self):
        # Walls 10, 30, 4 (median 10, max 30); reported 2 and 20 where given;
        # wall - reported 8 and 10 (median 9, max 10).
        text = timing_summary([(10.0, 2), (30.0, 20), (4.0, None)])
        self.assertEqual(text, "answers: 3; wall ms median 10.0 max 30.0; with a reported time 2: "
                         "reported ms median 11.0 max 20; wall - reported ms median 9.0 max 10.0")
        self.assertEqual(timing_summary([]), "answers: none")


if __name__ == "__main__":
    unittest.main()
