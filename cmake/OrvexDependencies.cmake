# Every dependency is a Debian package (see scripts/install-deps.sh).
set(THREADS_PREFER_PTHREAD_FLAG ON)
find_package(Threads REQUIRED)
find_package(ICU 72 REQUIRED COMPONENTS uc i18n data)
find_package(EXPAT REQUIRED)
find_package(OpenSSL 3 REQUIRED)
find_package(Boost 1.74 REQUIRED COMPONENTS regex)
find_package(SQLite3 REQUIRED)
find_package(PkgConfig REQUIRED)

pkg_check_modules(THRIFT REQUIRED IMPORTED_TARGET thrift>=0.17)
find_program(THRIFT_COMPILER thrift REQUIRED)

find_library(SASL2_LIBRARY sasl2 REQUIRED)
find_path(SASL2_INCLUDE_DIR sasl/sasl.h REQUIRED)
add_library(SASL2 UNKNOWN IMPORTED)
set_target_properties(SASL2 PROPERTIES
  IMPORTED_LOCATION "${SASL2_LIBRARY}"
  INTERFACE_INCLUDE_DIRECTORIES "${SASL2_INCLUDE_DIR}")

# The ODBC headers only: the driver manager is never linked into the driver,
# and libodbcinst is loaded at run time.
find_path(ODBC_INCLUDE_DIR sql.h REQUIRED)
add_library(ODBCHeaders INTERFACE)
target_include_directories(ODBCHeaders INTERFACE "${ODBC_INCLUDE_DIR}")
find_library(ODBC_DM_LIBRARY odbc)

if(ORVEX_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(ORVEX_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
