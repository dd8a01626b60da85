# Installing a runnable engine. On Linux the conventional tree:
#   bin/tarnwick
#   lib/tarnwick/lib<NAME>.so          the primitive libraries
#   share/tarnwick/databin/ Book/ *.mvk the data, key and book files
# The engine finds these from its own folder (../lib/tarnwick,
# ../share/tarnwick), so the tree works under any prefix. On Windows
# everything stays in one folder, as the build lays it out, so that an
# unpacked archive runs wherever it lands.
if(WIN32)
  set(TARNWICK_INSTALL_BINDIR .)
  set(TARNWICK_INSTALL_LIBDIR .)
  set(TARNWICK_INSTALL_DATADIR .)
else()
  set(TARNWICK_INSTALL_BINDIR bin)
  set(TARNWICK_INSTALL_LIBDIR lib/tarnwick)
  set(TARNWICK_INSTALL_DATADIR share/tarnwick)
endif()

install(TARGETS tarnwick RUNTIME DESTINATION ${TARNWICK_INSTALL_BINDIR})
# A Windows DLL is a run-time file; its import library is for linkers only.
install(TARGETS ${TARNWICK_PRIMITIVES}
  LIBRARY DESTINATION ${TARNWICK_INSTALL_LIBDIR}
  RUNTIME DESTINATION ${TARNWICK_INSTALL_LIBDIR}
  ARCHIVE DESTINATION lib EXCLUDE_FROM_ALL)
install(FILES ${TARNWICK_OUTPUT_DIR}/mirvelkey1.mvk ${TARNWICK_OUTPUT_DIR}/mirvelkey2.mvk
  DESTINATION ${TARNWICK_INSTALL_DATADIR})
install(FILES
  ${TARNWICK_OUTPUT_DIR}/databin/Starboard.bin
  ${TARNWICK_OUTPUT_DIR}/databin/Transkqv.bin
  ${TARNWICK_OUTPUT_DIR}/databin/Double.vec
  DESTINATION ${TARNWICK_INSTALL_DATADIR}/databin)
install(FILES ${TARNWICK_OUTPUT_DIR}/Book/pelgrin.pgq DESTINATION ${TARNWICK_INSTALL_DATADIR}/Book)
install(FILES README.md DESTINATION ${TARNWICK_INSTALL_DATADIR})
