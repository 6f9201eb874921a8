# cmake --install: the driver, its message files and the shipped configuration,
# then the driver and its data source registered with unixODBC (odbcinst -i).
# The registration goes where ODBCSYSINI points, or to the system's files; it
# is left out when DESTDIR stages the files elsewhere.
include(GNUInstallDirs)
install(TARGETS ${ORVEX_DRIVER} LIBRARY DESTINATION "${CMAKE_INSTALL_LIBDIR}")
install(DIRECTORY "${PROJECT_SOURCE_DIR}/Messages/" DESTINATION "${CMAKE_INSTALL_DATADIR}/orveximpalaodbc/Messages")
install(CODE "
  set(ORVEX_CONFIG_SOURCE \"${PROJECT_SOURCE_DIR}/config\")
  set(ORVEX_INSTALL_LIBDIR \"${CMAKE_INSTALL_LIBDIR}\")
  set(ORVEX_INSTALL_DATADIR \"${CMAKE_INSTALL_DATADIR}\")
  set(ORVEX_INSTALL_SYSCONFDIR \"${CMAKE_INSTALL_SYSCONFDIR}\")
  set(ORVEX_DRIVER_NAME \"$<TARGET_FILE_NAME:${ORVEX_DRIVER}>\")
")
install(SCRIPT "${PROJECT_SOURCE_DIR}/cmake/OrvexInstallConfig.cmake")
