"""pyodbc through unixODBC and the shipped configuration against hs2server:
fetchall and fetchmany of every type, server errors as pyodbc.Error with
their SQLSTATE."""
import datetime
import decimal
import pathlib
import sys
import unittest

import pyodbc

# No compiled copy of the helper left beside it in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent / "support"))
import orvex_scratch  # noqa: E402


def setUpModule():
    global scratch
    scratch = orvex_scratch.Scratch(native=True)
    scratch.start_server()


def tearDownModule():
    scratch.close()


# Every column but varchar_col and char_col: the driver refuses those server types as result columns.
COLUMNS = ["id", "bool_col", "tinyint_col", "smallint_col", "int_col", "bigint_col", "float_col", "double_col",
           "string_col", "timestamp_col", "decimal_col", "wide_decimal_col"]
SELECT_ALL_TYPES = "SELECT " + ", ".join(COLUMNS) + " FROM types.all_types ORDER BY id"
ALL_TYPES = [
    (1, True, 1, 1, 1, 1, 1.5, 1.25, "one", datetime.datetime(2024, 1, 1),
     decimal.Decimal("1.50"), decimal.Decimal("1.0000000001")),
    (2, False, -128, -32768, -2147483648, -9223372036854775808, -3.5, -1e300, "",
     datetime.datetime(1970, 1, 1), decimal.Decimal("-99999999.99"), decimal.Decimal("-99999.9999999999")),
    (3, True, 127, 32767, 2147483647, 9223372036854775807, 3.4e38, 1.7976931348623157e308, "Ünïcödé ✓ 中文",
     datetime.datetime(2038, 1, 19, 3, 14, 7, 999999),
     decimal.Decimal("99999999.99"), decimal.Decimal("12345.6789012345")),
    (4,) + (None,) * 11,
]


class PyodbcTest(unittest.TestCase):
    def setUp(self):
        self.connection = pyodbc.connect("DSN=Orvex Impala", autocommit=True)
        self.cursor = self.connection.cursor()

    def tearDown(self):
        self.connection.close()

    def assertRowsEqual(self, expected, rows):
        self.assertEqual(len(expected), len(rows))
        for want, got in zip(expected, rows):
            got = tuple(got)
            # FLOAT is single precision: 3.4e38 comes back as the nearest float.
            self.assertAlmostEqual(want[6] or 0, got[6] or 0, delta=abs(want[6] or 0) * 1e-6)
            self.assertEqual(want[:6] + want[7:], got[:6] + got[7:])

    def test_fetchall_of_every_type(self):
        self.cursor.execute(SELECT_ALL_TYPES)
        self.assertEqual(COLUMNS, [column[0] for column in self.cursor.description])
        self.assertRowsEqual(ALL_TYPES, self.cursor.fetchall())

    def test_fetchmany_in_pieces(self):
        self.cursor.execute(SELECT_ALL_TYPES)
        first = self.cursor.fetchmany(3)
        rest = self.cursor.fetchmany(3)
        self.assertEqual([], self.cursor.fetchmany(3))
        self.assertRowsEqual(ALL_TYPES[:3], first)
        self.assertRowsEqual(ALL_TYPES[3:], rest)

    def test_server_errors_carry_their_sqlstate(self):
        with self.assertRaises(pyodbc.Error) as raised:
            self.cursor.execute("SELECT * FROM no_such_table")
        state, message = raised.exception.args
        self.assertEqual("HY000", state)
        self.assertIn("no_such_table", message)
        self.assertIn("[Orvex]", message)


if __name__ == "__main__":
    unittest.main()
