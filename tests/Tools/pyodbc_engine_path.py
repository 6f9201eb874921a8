"""pyodbc through unixODBC without UseNativeQuery, so the driver's SQL engine
prepares each statement: parameters of each type written into the text the
server receives (its call log), executemany with and without parameter
arrays, refusals as pyodbc.Error with their SQLSTATE, and the catalog calls."""
import datetime
import decimal
import os
import pathlib
import subprocess
import tempfile
import time
import unittest

import pyodbc

CONFIG = pathlib.Path(os.environ["ORVEX_CONFIG_DIR"])
DATA = pathlib.Path(os.environ["ORVEX_DATA_DIR"])
DRIVER = "DRIVER={Orvex Impala ODBC Driver};Host=127.0.0.1;Port=%d"


def setUpModule():
    global scratch, server, port, calls
    scratch = tempfile.TemporaryDirectory()
    root = pathlib.Path(scratch.name)
    templates = {
        "odbcinst.ini": ("@ORVEX_DRIVER_FILE@", os.environ["ORVEX_DRIVER_FILE"]),
        "orvex.impalaodbc.ini": ("@ORVEX_MESSAGES_FILES@", os.environ["ORVEX_MESSAGES_DIR"]),
    }
    for name, (placeholder, value) in templates.items():
        (root / name).write_text((CONFIG / (name + ".in")).read_text().replace(placeholder, value))
    (root / "odbc.ini").write_text("")
    os.environ.update(ODBCSYSINI=str(root), ODBCINI=str(root / "odbc.ini"),
                      ORVEXINI=str(root / "orvex.impalaodbc.ini"))
    port_file = root / "port"
    calls = root / "calls"
    server = subprocess.Popen([os.environ["ORVEX_HS2SERVER"], "--port", "0", "--port-file", str(port_file),
                               "--call-log", str(calls), "--data", str(DATA / "sample.sql")],
                              stdout=subprocess.DEVNULL)
    while not port_file.exists() or not port_file.read_text().strip():
        if server.poll() is not None:
            raise RuntimeError("hs2server exited before it listened")
        time.sleep(0.01)
    port = int(port_file.read_text())
    # The sample's table of every type without the VARCHAR and CHAR columns the
    # driver does not read, and an empty one, made on the native path.
    native = pyodbc.connect(DRIVER % port + ";UseNativeQuery=1", autocommit=True)
    native.execute("CREATE TABLE types.typed (id INT, bool_col BOOLEAN, tinyint_col TINYINT, "
                   "bigint_col BIGINT, double_col DOUBLE, string_col STRING, timestamp_col TIMESTAMP, "
                   "decimal_col DECIMAL(10,2))")
    native.execute("INSERT INTO types.typed SELECT id, bool_col, tinyint_col, bigint_col, double_col, "
                   "string_col, timestamp_col, decimal_col FROM types.all_types")
    native.execute("CREATE TABLE types.events (id INT, label STRING)")
    native.close()


def tearDownModule():
    server.terminate()
    server.wait()
    scratch.cleanup()


def sent_since(start):
    """The statements the server was asked to run after the first `start` lines of its log."""
    lines = calls.read_text(encoding="utf-8").splitlines()[start:]
    return [line.split("\t", 1)[1] for line in lines
            if line.startswith("ExecuteStatement\t") and not line.startswith("ExecuteStatement\tDESCRIBE ")]


def log_length():
    return len(calls.read_text(encoding="utf-8").splitlines())


# Each Python type as pyodbc binds it: the column it is compared with, the value
# as the server receives it, and the rows found.
PARAMETERS = [
    ("bool", "bool_col", True, "`bool_col`=true", [1, 3]),
    ("small int", "tinyint_col", 127, "CAST(127 AS INT)", [3]),
    ("big int", "bigint_col", -9223372036854775808, "CAST(-9223372036854775808 AS BIGINT)", [2]),
    ("float", "double_col", 1.25, "CAST(1.25 AS DOUBLE)", [1]),
    ("str", "string_col", "Ünïcödé ✓ 中文", "CAST('Ünïcödé ✓ 中文' AS STRING)", [3]),
    ("decimal", "decimal_col", decimal.Decimal("-99999999.99"), "-99999999.99", [2]),
    ("datetime", "timestamp_col", datetime.datetime(2024, 1, 1), 'CAST("2024-01-01 00:00:00" AS TIMESTAMP)', [1]),
    ("None", "tinyint_col", None, "`tinyint_col`=NULL", []),
]


class PyodbcEnginePathTest(unittest.TestCase):
    def setUp(self):
        self.connection = pyodbc.connect(DRIVER % port, autocommit=True)
        self.cursor = self.connection.cursor()

    def tearDown(self):
        self.connection.close()

    def test_execute_with_parameters_of_each_type(self):
        for name, column, value, inlined, ids in PARAMETERS:
            with self.subTest(name):
                start = log_length()
                self.cursor.execute(f"SELECT id FROM types.typed WHERE {column} = ? ORDER BY id", value)
                self.assertEqual(ids, [row[0] for row in self.cursor.fetchall()])
                sent = sent_since(start)
                self.assertEqual(1, len(sent), sent)
                self.assertIn(inlined, sent[0])

    def test_executemany_one_statement_per_row_and_with_parameter_arrays(self):
        rows = [(1, "one"), (2, "two"), (3, "three")]
        start = log_length()
        self.cursor.executemany("INSERT INTO types.events (id, label) VALUES (?, ?)", rows)
        self.assertEqual(3, len(sent_since(start)))
        self.cursor.fast_executemany = True
        start = log_length()
        self.cursor.executemany("INSERT INTO types.events (id, label) VALUES (?, ?)",
                                [(i + 10, label) for i, label in rows])
        sent = sent_since(start)
        self.assertEqual(1, len(sent), sent)
        self.assertIn("(CAST(12 AS INT), CAST('two' AS STRING) )", sent[0])
        self.cursor.execute("SELECT id, label FROM types.events ORDER BY id")
        self.assertEqual(rows + [(i + 10, label) for i, label in rows], [tuple(r) for r in self.cursor.fetchall()])

    def test_refusals_carry_their_sqlstate(self):
        # The driver's own refusals send nothing; the server's refusal follows the
        # statement it was sent.
        cases = [
            ("date parameter", "SELECT id FROM types.typed WHERE timestamp_col = ?", (datetime.date(2024, 1, 1),),
             "A parameter of SQL type 91 cannot be sent to Impala", []),
            ("function", "SELECT {fn SOUNDEX(string_col)} FROM types.typed", (),
             "The scalar function SOUNDEX is not supported by Impala", []),
            ("server", "SELECT * FROM no_such_table", (), "no_such_table", ["SELECT * FROM no_such_table"]),
        ]
        for name, sql, parameters, piece, expected_sent in cases:
            with self.subTest(name):
                start = log_length()
                with self.assertRaises(pyodbc.Error) as raised:
                    self.cursor.execute(sql, *parameters)
                state, message = raised.exception.args
                self.assertEqual("HY000", state)
                self.assertIn(piece, message)
                self.assertIn("[Orvex]", message)
                self.assertEqual(expected_sent, sent_since(start))

    def test_catalog_calls(self):
        tables = [(r.table_schem, r.table_name, r.table_type) for r in self.cursor.tables(schema="sales")]
        self.assertEqual([("sales", "customers", "TABLE"), ("sales", "orders", "TABLE")], tables)
        columns = [(r.column_name, r.data_type, r.type_name, r.column_size, r.decimal_digits)
                   for r in self.cursor.columns(table="typed", schema="types")]
        self.assertEqual(("id", 4, "INTEGER", 10, 0), columns[0])
        self.assertEqual(("decimal_col", 3, "DECIMAL", 10, 2), columns[-1])
        self.assertEqual(8, len(columns))
        types = [(r.type_name, r.data_type) for r in self.cursor.getTypeInfo(pyodbc.SQL_INTEGER)]
        self.assertEqual([("INT", 4), ("INTEGER", 4)], types)
        # Impala has no keys nor indexes: empty results, with their columns.
        self.assertEqual([], self.cursor.primaryKeys("customers", schema="sales").fetchall())
        self.assertEqual("KEY_SEQ", self.cursor.description[4][0].upper())
        self.assertEqual([], self.cursor.statistics("customers", schema="sales").fetchall())
        self.assertEqual("ASC_OR_DESC", self.cursor.description[9][0].upper())


if __name__ == "__main__":
    unittest.main()
