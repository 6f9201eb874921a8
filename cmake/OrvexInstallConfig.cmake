# Runs inside cmake --install (see OrvexInstall.cmake): writes the three
# configuration files with the installed paths and registers them.
function(orvex_absolute out dir)
  if(IS_ABSOLUTE "${dir}")
    set(${out} "${dir}" PARENT_SCOPE)
  else()
    set(${out} "${CMAKE_INSTALL_PREFIX}/${dir}" PARENT_SCOPE)
  endif()
endfunction()

orvex_absolute(libdir "${ORVEX_INSTALL_LIBDIR}")
orvex_absolute(datadir "${ORVEX_INSTALL_DATADIR}")
# As GNUInstallDirs does: the configuration of a /usr install lies in /etc.
if(CMAKE_INSTALL_PREFIX STREQUAL "/usr" AND ORVEX_INSTALL_SYSCONFDIR STREQUAL "etc")
  set(confdir "/etc")
else()
  orvex_absolute(confdir "${ORVEX_INSTALL_SYSCONFDIR}")
endif()
set(ORVEX_DRIVER_FILE "${libdir}/${ORVEX_DRIVER_NAME}")
set(ORVEX_MESSAGES_FILES "${datadir}/orveximpalaodbc/Messages")
# The driver's own file lies where the driver looks (/etc for a /usr install);
# the two files for unixODBC lie beside each other in a folder of their own.
set(target "$ENV{DESTDIR}${confdir}/orveximpalaodbc")
foreach(file odbcinst.ini:orveximpalaodbc/odbcinst.ini odbc.ini:orveximpalaodbc/odbc.ini
             orvex.impalaodbc.ini:orvex.impalaodbc.ini)
  string(REPLACE ":" ";" parts "${file}")
  list(GET parts 0 name)
  list(GET parts 1 destination)
  message(STATUS "Installing: $ENV{DESTDIR}${confdir}/${destination}")
  configure_file("${ORVEX_CONFIG_SOURCE}/${name}.in" "$ENV{DESTDIR}${confdir}/${destination}" @ONLY)
endforeach()

# The driver looks for its own file in /etc (and the user's home), not under
# another prefix: without ORVEXINI it would take UTF-32 for unixODBC's wide calls.
if(NOT confdir STREQUAL "/etc")
  message(NOTICE "The driver reads ${confdir}/orvex.impalaodbc.ini only when ORVEXINI names it: "
                 "set ORVEXINI=${confdir}/orvex.impalaodbc.ini for the programs that load it")
endif()

if("$ENV{DESTDIR}" STREQUAL "")
  find_program(ORVEX_ODBCINST odbcinst)
  if(NOT ORVEX_ODBCINST)
    message(WARNING "odbcinst not found: register ${target}/odbcinst.ini and ${target}/odbc.ini by hand")
    return()
  endif()
  message(STATUS "Registering the driver and the data source with unixODBC")
  execute_process(COMMAND "${ORVEX_ODBCINST}" -i -d -f "${target}/odbcinst.ini" COMMAND_ERROR_IS_FATAL ANY)
  # unixODBC writes a system data source only into an existing file.
  execute_process(COMMAND "${ORVEX_ODBCINST}" -j OUTPUT_VARIABLE paths COMMAND_ERROR_IS_FATAL ANY)
  if(paths MATCHES "SYSTEM DATA SOURCES: ([^\n]+)")
    file(TOUCH "${CMAKE_MATCH_1}")
  endif()
  execute_process(COMMAND "${ORVEX_ODBCINST}" -i -s -l -f "${target}/odbc.ini" COMMAND_ERROR_IS_FATAL ANY)
endif()
