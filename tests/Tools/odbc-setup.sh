# Sourced by the tool tests: unixODBC's files in a scratch directory, made
# from the shipped templates, with the shipped data source at port $1.
# Needs ORVEX_DRIVER_FILE, ORVEX_CONFIG_DIR and ORVEX_MESSAGES_DIR.
odbc_dir="$(mktemp -d)"
trap 'rm -rf "$odbc_dir"' EXIT
sed "s|@ORVEX_DRIVER_FILE@|$ORVEX_DRIVER_FILE|" "$ORVEX_CONFIG_DIR/odbcinst.ini.in" >"$odbc_dir/odbcinst.ini"
sed "s|@ORVEX_MESSAGES_FILES@|$ORVEX_MESSAGES_DIR|" "$ORVEX_CONFIG_DIR/orvex.impalaodbc.ini.in" >"$odbc_dir/orvex.impalaodbc.ini"
sed "s/^Port=.*/Port=$1/" "$ORVEX_CONFIG_DIR/odbc.ini.in" >"$odbc_dir/odbc.ini"
export ODBCSYSINI="$odbc_dir" ODBCINI="$odbc_dir/odbc.ini" ORVEXINI="$odbc_dir/orvex.impalaodbc.ini"
dsn="Orvex Impala"
