# Where `cmake --install` puts the programs and what they need, the layout of the Debian
# package (scripts/package): the two programs in bin/, the engine library and the module in
# a folder of the package's own (lib/korvu-compras/), found by the programs through a
# relative RPATH, so an installed program runs without any environment and the tree can be
# installed under any prefix.
include(GNUInstallDirs)

set(KORVU_PACKAGE_NAME korvu-compras)
set(KORVU_INSTALL_PRIVATE_LIBDIR lib/${KORVU_PACKAGE_NAME})
file(RELATIVE_PATH korvu_bin_to_lib
  /${CMAKE_INSTALL_BINDIR} /${KORVU_INSTALL_PRIVATE_LIBDIR})

set_target_properties(korvu-host korvu-sql PROPERTIES
  INSTALL_RPATH "$ORIGIN/${korvu_bin_to_lib}")
set_target_properties(korvu_db korvu_compras PROPERTIES INSTALL_RPATH "$ORIGIN")
# korvu-host looks for the module beside itself (the build tree), then here.
target_compile_definitions(korvu-host PRIVATE
  KORVU_PLUGIN_FOLDER_FROM_PROGRAM="${korvu_bin_to_lib}")

install(TARGETS korvu-host korvu-sql RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS korvu_db korvu_compras
  LIBRARY DESTINATION ${KORVU_INSTALL_PRIVATE_LIBDIR}
  PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)

install(FILES apps/korvu-host/korvu-host.desktop
  DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
install(FILES apps/korvu-host/korvu-host.svg
  DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/scalable/apps)
install(FILES apps/korvu-host/korvu-host.1 apps/korvu-sql/korvu-sql.1
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES packaging/copyright
  DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${KORVU_PACKAGE_NAME})

# What scripts/package reads to name the package: its name and the project's version.
file(WRITE ${CMAKE_BINARY_DIR}/packaging/package.conf
  "name=${KORVU_PACKAGE_NAME}\nversion=${PROJECT_VERSION}\n")
