"""pyodbc through unixODBC and the shipped data source without UseNativeQuery:
every catalog call's result set against the expected file DriverManager_it
checks (pyodbc calls the wide functions, the C test the narrow ones), and, on a
server of its own so that its table stays out of those results whatever the
order, text parameters holding quotes, backslashes and line breaks stored and
found again."""
import pathlib
import sys
import unittest

import pyodbc

# No compiled copy of the helper left beside it in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent / "support"))
import orvex_scratch  # noqa: E402

EXPECTED = pathlib.Path(__file__).resolve().parent.parent / "DriverManager" / "Catalog"
# Checked only through the C test: pyodbc always asks for ODBC 3.
C_ONLY = {"TypeInfoTimestampOdbc2", "ColumnsOdbc2"}
VIEW = "CREATE VIEW sales.big_orders AS SELECT id, amount FROM sales.orders WHERE amount > 100"
SERVER_OPTIONS = {
    "plain": (),
    "with_view": (),
    "describe_refused": ("--execute-status", "3", "--fault-pattern", "^DESCRIBE `sales`.`orders`"),
    "greetings_describe_refused": ("--execute-status", "3", "--fault-pattern", "^DESCRIBE .*greetings"),
    "protocol2": ("--protocol-version", "2"),
    # The table the text test makes stays out of the catalog results above.
    "texts": (),
}

# Each expected file's call as pyodbc spells it, on the server it needs.
CATALOG_CASES = {
    "TablesAll": ("plain", lambda c: c.tables()),
    "TablesByPatterns": ("plain", lambda c: c.tables(schema="sa%", table="c_st%")),
    "TablesAllCatalogs": ("plain", lambda c: c.tables(catalog="%", schema="", table="")),
    "TablesAllSchemas": ("plain", lambda c: c.tables(catalog="", schema="%", table="")),
    "TablesAllTableTypes": ("plain", lambda c: c.tables(catalog="", schema="", table="",
                                                        tableType="%")),
    "TablesOfTypeTable": ("plain", lambda c: c.tables(schema="sales", tableType="'TABLE'")),
    "TablesOfTypeViewAlone": ("plain", lambda c: c.tables(tableType="VIEW")),
    "TablesOfTypeViewAloneBesideAView": ("with_view", lambda c: c.tables(schema="sales", tableType="VIEW")),
    "TablesOfTypeTableOrViewBesideAView": ("with_view", lambda c: c.tables(schema="sales", tableType="'TABLE','VIEW'")),
    "ColumnsByPatterns": ("plain", lambda c: c.columns(schema="sales", table="cust%", column="%i%")),
    "ColumnsOfEveryType": ("plain", lambda c: c.columns(schema="types", table="all_types")),
    "ColumnsWhenDescribeFails": ("greetings_describe_refused", lambda c: c.columns(schema="default", table="%")),
    "ColumnsBesideATableWhoseDescribeIsRefused": ("describe_refused",
                                                  lambda c: c.columns(schema="sales", table="customers")),
    "TypeInfoAll": ("plain", lambda c: c.getTypeInfo()),
    "TypeInfoAllWithoutDecimalBeforeProtocol3": ("protocol2", lambda c: c.getTypeInfo()),
    "TypeInfoInteger": ("plain", lambda c: c.getTypeInfo(pyodbc.SQL_INTEGER)),
    "TypeInfoDecimal": ("plain", lambda c: c.getTypeInfo(pyodbc.SQL_DECIMAL)),
    "TypeInfoDecimalBeforeProtocol3": ("protocol2", lambda c: c.getTypeInfo(pyodbc.SQL_DECIMAL)),
    "PrimaryKeys": ("plain", lambda c: c.primaryKeys("customers", schema="sales")),
    "Statistics": ("plain", lambda c: c.statistics("customers", schema="sales", unique=False, quick=True)),
    "Procedures": ("plain", lambda c: c.procedures()),
    "ForeignKeys": ("plain", lambda c: c.foreignKeys(table="customers", schema="sales")),
    "SpecialColumns": ("plain", lambda c: c.rowIdColumns("customers", schema="sales", nullable=True)),
}


def setUpModule():
    global scratch, servers
    scratch = orvex_scratch.Scratch(native=False)
    # The first server is the shipped data source's.
    servers = {name: scratch.start_server(options) for name, options in SERVER_OPTIONS.items()}
    with connect("with_view") as connection:
        connection.cursor().execute(VIEW)


def tearDownModule():
    scratch.close()


def connect(server):
    if server == "plain":
        return pyodbc.connect("DSN=Orvex Impala", autocommit=True)
    return pyodbc.connect("DRIVER={Orvex Impala ODBC Driver};Host=127.0.0.1;Port=%d" % servers[server].port,
                          autocommit=True)


def expected(name):
    """(column names, rows) of an expected result, or (None, first diagnostic line) of a failure."""
    lines = (EXPECTED / (name + ".txt")).read_text(encoding="utf-8").splitlines()
    if lines[0] == "-- error":
        return None, lines[1]
    names = [column.rsplit(" ", 1)[0] for column in lines[1].split(" | ")]
    return names, [line.split(" | ") for line in lines[3:]]


def as_text(value):
    return "NULL" if value is None else str(value)


class CatalogTest(unittest.TestCase):
    def test_every_expected_file_has_its_pyodbc_call(self):
        files = {path.stem for path in EXPECTED.glob("*.txt")}
        self.assertEqual(files - C_ONLY, set(CATALOG_CASES))

    def test_each_call_matches_its_expected_file(self):
        for name, (server, call) in sorted(CATALOG_CASES.items()):
            with self.subTest(name), connect(server) as connection:
                names, rows = expected(name)
                cursor = connection.cursor()
                if names is None:
                    with self.assertRaises(pyodbc.Error) as raised:
                        call(cursor)
                    state, message = raised.exception.args
                    self.assertEqual(rows.split(" ")[0], state)
                    # "STATE (native) text" against pyodbc's "[STATE] text (native) (function)".
                    self.assertIn(rows.split(" ", 2)[2], message)
                    continue
                call(cursor)
                # pyodbc gives the catalog results' column names in lower case.
                self.assertEqual([n.lower() for n in names], [column[0].lower() for column in cursor.description])
                self.assertEqual(rows, [[as_text(value) for value in row] for row in cursor.fetchall()])


# Text the generator writes into the statement with backslash escapes.
AWKWARD_TEXTS = ["it's", "back\\slash", "ends in \\", "\\'", "two\nlines\tand a tab", "100% _done_", "\"quoted\""]


class EscapedTextTest(unittest.TestCase):
    def test_text_parameters_are_stored_and_found_as_given(self):
        with connect("texts") as connection:
            cursor = connection.cursor()
            cursor.execute("CREATE TABLE awkward (id INT, label STRING)")
            cursor.executemany("INSERT INTO awkward (id, label) VALUES (?, ?)", list(enumerate(AWKWARD_TEXTS)))
            cursor.execute("SELECT label FROM awkward ORDER BY id")
            self.assertEqual(AWKWARD_TEXTS, [row[0] for row in cursor.fetchall()])
            for number, text in enumerate(AWKWARD_TEXTS):
                with self.subTest(text=text):
                    cursor.execute("SELECT id FROM awkward WHERE label = ?", text)
                    self.assertEqual([number], [row[0] for row in cursor.fetchall()])
            sent = [line for line in servers["texts"].calls() if line.startswith("ExecuteStatement\tSELECT `id`")]
            self.assertEqual(len(AWKWARD_TEXTS), len(sent))


if __name__ == "__main__":
    unittest.main()
