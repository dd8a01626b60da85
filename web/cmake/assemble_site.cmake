# Copies the page, its libraries and the engine into the site folder.
#   SITE     the folder to fill
#   PAGE     the page's own files (web/site)
#   MODULES  the installed npm packages
#   ENGINE   the folder of tarnwick.js, .wasm and .data
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${SITE})
file(MAKE_DIRECTORY ${SITE}/engine ${SITE}/vendor/cm-chessboard ${SITE}/vendor/chess.js)
file(COPY ${PAGE}/ DESTINATION ${SITE})
foreach(file tarnwick.js tarnwick.wasm tarnwick.data)
  file(COPY ${ENGINE}/${file} DESTINATION ${SITE}/engine)
endforeach()
file(COPY ${MODULES}/cm-chessboard/src ${MODULES}/cm-chessboard/assets
     ${MODULES}/cm-chessboard/LICENSE DESTINATION ${SITE}/vendor/cm-chessboard)
file(COPY ${MODULES}/chess.js/dist/esm/chess.js ${MODULES}/chess.js/LICENSE
     DESTINATION ${SITE}/vendor/chess.js)
