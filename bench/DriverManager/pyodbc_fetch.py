"""Fetches bench.million through pyodbc for DriverManagerFetchBench.

With "connect" it only connects, so the benchmark can take Python's start-up
and the connect away from the fetch. The connection string comes from the
environment (ORVEX_CONNECTION_STRING); prints the number of rows read."""
import os
import sys

import pyodbc

connection = pyodbc.connect(os.environ["ORVEX_CONNECTION_STRING"], autocommit=True)
rows = 0
if sys.argv[1] == "fetchall":
    cursor = connection.cursor()
    cursor.execute("SELECT * FROM bench.million")
    rows = len(cursor.fetchall())
connection.close()
print(rows)
