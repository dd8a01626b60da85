# The web build: the engine compiled to WebAssembly by emscripten, for a Web
# Worker of the page in web/. The primitives stay one library each: side
# modules, which the engine loads and binds at start-up as it does on the
# desktop. Everything is position independent, as dynamic linking needs.
set_property(GLOBAL PROPERTY TARGET_SUPPORTS_SHARED_LIBS TRUE)
set(CMAKE_SHARED_LIBRARY_PREFIX "lib")
set(CMAKE_SHARED_LIBRARY_SUFFIX ".so")
set(CMAKE_SHARED_LIBRARY_CREATE_CXX_FLAGS "-sSIDE_MODULE=2")
add_compile_options(-fPIC)

# The build's helpers (the side modules' imports, the site) run under node.
find_program(TARNWICK_NODE node REQUIRED)
find_program(TARNWICK_NPM npm REQUIRED)
# 64-bit integers cross between modules as they are (BigInt), not split in
# two through helpers of the runtime that a side module could not find.
add_link_options(-sWASM_BIGINT)
