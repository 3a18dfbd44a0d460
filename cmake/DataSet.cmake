# Where the generated data set and the bitmaps of the picture libraries land (tools/).
#   BRISKO_DATA_DIR     the Data folder (set by the top CMakeLists.txt)
#   BRISKO_GEN_DIR      generated files that are not part of Data
#   BRISKO_KAMDEL_LIST, BRISKO_POW_LIST, BRISKO_BUTT_LIST
#                       lists of "NAME<TAB>file<TAB>hash" lines naming the bitmaps of the
#                       libraries kamdel, pow and butt (in BRISKO_KAMDEL_DIR, BRISKO_POW_DIR,
#                       BRISKO_BUTT_DIR); built by the target brisko_data_pictures.
set(BRISKO_GEN_DIR ${CMAKE_BINARY_DIR}/gen)
set(BRISKO_KAMDEL_DIR ${BRISKO_GEN_DIR}/kamdel)
set(BRISKO_POW_DIR ${BRISKO_GEN_DIR}/pow)
set(BRISKO_BUTT_DIR ${BRISKO_GEN_DIR}/butt)
set(BRISKO_KAMDEL_LIST ${BRISKO_KAMDEL_DIR}/kamdel.list)
set(BRISKO_POW_LIST ${BRISKO_POW_DIR}/pow.list)
set(BRISKO_BUTT_LIST ${BRISKO_BUTT_DIR}/butt.list)
