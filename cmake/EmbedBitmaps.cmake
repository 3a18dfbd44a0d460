# brisko_embed_bitmaps(<target> TABLE <identifier> LIST <list file> [DEPENDS <targets>...])
#
# Embeds every bitmap named in the list file into <target> (an assembler .incbin file,
# generated at build time) and defines in it a name -> (pointer, size) table whose Find()
# ignores case (picturelibs/embedded_bitmaps.h); the target's code declares it with
#     BRISKO_EMBEDDED_BITMAPS(<identifier>);
# and looks pictures up with <identifier>.Find(name). The list has one "NAME<TAB>/absolute/file.bmp[<TAB>anything]" line per bitmap; it is
# itself generated, so name in DEPENDS the targets that write it (brisko_data_pictures for the
# lists of cmake/DataSet.cmake). The target is rebuilt whenever the list changes.
set(BRISKO_EMBED_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/EmbedBitmapsGen.cmake)

function(brisko_embed_bitmaps target)
  cmake_parse_arguments(E "" "TABLE;LIST" "DEPENDS" ${ARGN})
  if(NOT E_TABLE OR NOT E_LIST)
    message(FATAL_ERROR "brisko_embed_bitmaps: TABLE and LIST are required")
  endif()
  set(asm ${CMAKE_CURRENT_BINARY_DIR}/${E_TABLE}_data.S)
  set(cpp ${CMAKE_CURRENT_BINARY_DIR}/${E_TABLE}_table.cpp)
  add_custom_command(
    OUTPUT ${asm} ${cpp}
    COMMAND ${CMAKE_COMMAND} -DLIST=${E_LIST} -DTABLE=${E_TABLE} -DASM=${asm} -DCPP=${cpp}
            -P ${BRISKO_EMBED_SCRIPT}
    DEPENDS ${E_LIST} ${BRISKO_EMBED_SCRIPT} ${E_DEPENDS}
    COMMENT "Embedding the bitmaps of ${E_TABLE}"
    VERBATIM)
  target_sources(${target} PRIVATE ${asm} ${cpp})
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR})
  if(E_DEPENDS)
    add_dependencies(${target} ${E_DEPENDS})
  endif()
endfunction()
