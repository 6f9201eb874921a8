"""pyodbc through unixODBC on the default path (the data source without
UseNativeQuery): the catalog calls against the same golden files as
DriverManager_it, parameters of each type inlined into the text the server
receives, executemany, and failures as pyodbc errors with their SQLSTATE."""
import datetime
import decimal
import pathlib
import sys
import unittest

import pyodbc

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent / "support"))
import orvex_scratch  # noqa: E402

GOLDEN = pathlib.Path(__file__).resolve().parent.parent / "DriverManager" / "golden" / "catalog"
DESCRIBE_REFUSED = ("--execute-status", "3", "--fault-pattern", "^DESCRIBE `sales`.`orders`")
VIEW = "CREATE VIEW sales.big_orders AS SELECT id, amount FROM sales.orders WHERE amount > 100"


def setUpModule():
    global scratch, plain, refusing, before_decimal
    scratch = orvex_scratch.Scratch(native=False)
    plain = scratch.start_server()
    refusing = scratch.start_server(DESCRIBE_REFUSED)
    before_decimal = scratch.start_server(("--protocol-version", "2"))
    for server in (plain, refusing, before_decimal):
        with connect(server) as connection:
            connection.cursor().execute(VIEW)


def tearDownModule():
    scratch.close()


def connect(server):
    if server is plain:
        return pyodbc.connect("DSN=Orvex Impala", autocommit=True)
    return pyodbc.connect("DRIVER={Orvex Impala ODBC Driver};Host=127.0.0.1;Port=%d" % server.port,
                          autocommit=True)


def golden(name):
    """The column names and rows of a golden result, or the SQLSTATE of a golden failure."""
    lines = (GOLDEN / (name + ".txt")).read_text().splitlines()
    if lines[0].startswith("error"):
        return None, None, lines[1].split(" ")[0]
    rows_at = lines.index("rows:")
    names = [line.split("\t")[0] for line in lines[1:rows_at]]
    rows = [line.split("\t") for line in lines[rows_at + 1:]]
    return names, rows, None


def as_text(value):
    return "NULL" if value is None else str(value)


# Each golden file's call, as pyodbc spells it.
CATALOG_CASES = [
    ("TablesAll", "plain", lambda c: c.tables()),
    ("TablesPatterns", "plain", lambda c: c.tables(table="_r%", schema="sa%")),
    ("TablesAllCatalogs", "plain", lambda c: c.tables(catalog="%", schema="", table="")),
    ("TablesAllSchemas", "plain", lambda c: c.tables(catalog="", schema="%", table="")),
    ("TablesAllTableTypes", "plain", lambda c: c.tables(catalog="", schema="", table="", tableType="%")),
    ("TablesTypeList", "plain", lambda c: c.tables(schema="sales", table="%", tableType="'TABLE','VIEW'")),
    ("TablesViewAlone", "plain", lambda c: c.tables(schema="%", table="%", tableType="VIEW")),
    ("ColumnsOfASchema", "plain", lambda c: c.columns(schema="default", table="%", column="%")),
    ("ColumnsOverAVarcharColumn", "plain", lambda c: c.columns(schema="sales", table="%", column="%")),
    ("ColumnsPatterns", "plain", lambda c: c.columns(schema="sa%", table="cust_mers", column="%i%")),
    ("ColumnsDescribeFails", "refusing", lambda c: c.columns(schema="sales", table="%", column="%")),
    ("ColumnsOtherTableThanTheFailingOne", "refusing", lambda c: c.columns(schema="sales", table="customers")),
    ("TypeInfoAll", "plain", lambda c: c.getTypeInfo(pyodbc.SQL_ALL_TYPES)),
    ("TypeInfoOneType", "plain", lambda c: c.getTypeInfo(pyodbc.SQL_BIGINT)),
    ("TypeInfoDecimal", "plain", lambda c: c.getTypeInfo(pyodbc.SQL_DECIMAL)),
    ("TypeInfoDecimalBeforeProtocol3", "before_decimal", lambda c: c.getTypeInfo(pyodbc.SQL_DECIMAL)),
    ("PrimaryKeys", "plain", lambda c: c.primaryKeys("customers", schema="sales")),
    ("Statistics", "plain", lambda c: c.statistics("customers", schema="sales", unique=False, quick=True)),
    ("Procedures", "plain", lambda c: c.procedures(procedure="%")),
    ("ForeignKeys", "plain",
     lambda c: c.foreignKeys(table="customers", schema="sales", foreignTable="orders", foreignSchema="sales")),
    ("SpecialColumns", "plain", lambda c: c.rowIdColumns("customers", schema="sales", nullable=True)),
]


class CatalogTest(unittest.TestCase):
    def test_each_call_matches_its_golden_file(self):
        servers = {"plain": plain, "refusing": refusing, "before_decimal": before_decimal}
        for name, server, call in CATALOG_CASES:
            with self.subTest(name), connect(servers[server]) as connection:
                names, rows, state = golden(name)
                cursor = connection.cursor()
                if state is not None:
                    with self.assertRaises(pyodbc.Error) as raised:
                        call(cursor)
                    self.assertEqual(state, raised.exception.args[0])
                    continue
                call(cursor)
                self.assertEqual(names, [column[0] for column in cursor.description])
                self.assertEqual(rows, [[as_text(value) for value in row] for row in cursor.fetchall()])


def received(server):
    """The statements the server received, in order."""
    prefix = "ExecuteStatement\t"
    return [line[len(prefix):] for line in server.calls() if line.startswith(prefix)]


# A parameter of each type pyodbc binds, the row it selects from types.all_types and a
# piece of the text the server received with the value inlined.
PARAMETER_CASES = [
    ("int", "int_col = ?", 2147483647, 3, "2147483647"),
    ("negative bigint", "bigint_col = ?", -9223372036854775808, 2, "-9223372036854775808"),
    ("bool", "bool_col = ? AND id < 2", True, 1, "TRUE"),
    ("float", "double_col = ?", 1.25, 1, "1.25"),
    ("str", "string_col = ?", "one", 1, "'one'"),
    ("str with quote and backslash", "string_col <> ? AND id = 1", "it's a \\ test", 1, "'it\\'s a \\\\ test'"),
    ("non-ASCII str", "string_col = ?", "Ünïcödé ✓ 中文", 3, "Ünïcödé ✓ 中文"),
    ("decimal", "decimal_col = ?", decimal.Decimal("-99999999.99"), 2, "-99999999.99"),
    ("datetime", "timestamp_col = ?", datetime.datetime(2024, 1, 1), 1, "2024-01-01 00:00:00"),
]


class ParameterTest(unittest.TestCase):
    def setUp(self):
        self.connection = connect(plain)
        self.cursor = self.connection.cursor()

    def tearDown(self):
        self.connection.close()

    def test_each_type_is_inlined_and_selects_its_row(self):
        for name, condition, value, row, piece in PARAMETER_CASES:
            with self.subTest(name):
                self.cursor.execute("SELECT id FROM types.all_types WHERE " + condition, value)
                self.assertEqual([row], [r[0] for r in self.cursor.fetchall()])
                sent = received(plain)[-1]
                self.assertIn(piece, sent)
                self.assertNotIn("?", sent)

    def test_none_matches_nothing_and_is_sent_as_null(self):
        self.cursor.execute("SELECT id FROM types.all_types WHERE int_col = ?", None)
        self.assertEqual([], self.cursor.fetchall())
        self.assertIn("NULL", received(plain)[-1])

    def test_executemany_inserts_every_set(self):
        for fast in (False, True):
            with self.subTest(fast_executemany=fast):
                table = "default.many_%s" % ("fast" if fast else "slow")
                self.cursor.execute("CREATE TABLE %s (n INT, s STRING, d DOUBLE)" % table)
                self.cursor.fast_executemany = fast
                sets = [(1, "one", 1.5), (2, "it's", -2.0), (3, None, None)]
                self.cursor.executemany("INSERT INTO %s VALUES (?, ?, ?)" % table, sets)
                self.cursor.execute("SELECT n, s, d FROM %s ORDER BY n" % table)
                self.assertEqual(sets, [tuple(r) for r in self.cursor.fetchall()])

    def test_failures_carry_their_sqlstate(self):
        cases = [
            ("unknown table", "SELECT * FROM no_such_table", (), "HY000", "no_such_table"),
            ("date parameter", "SELECT id FROM types.all_types WHERE timestamp_col > ?",
             (datetime.date(2020, 1, 1),), "HYC00", ""),
            ("too many parameters", "SELECT id FROM types.all_types WHERE id = ?", (1, 2), "07002", ""),
        ]
        for name, sql, parameters, state, piece in cases:
            with self.subTest(name):
                with self.assertRaises(pyodbc.Error) as raised:
                    self.cursor.execute(sql, *parameters)
                self.assertEqual(state, raised.exception.args[0], raised.exception.args)
                self.assertIn(piece, raised.exception.args[1])


if __name__ == "__main__":
    unittest.main()
