# Builds a Qt resource file that maps the app's symbol names to SVGs of
# Debian's bootstrap-icons package: each line of resources/symbols.txt reads
# "<symbol name> <bootstrap icon name>", and the SVG is compiled in under
# ":/symbols/<symbol name>.svg".
set(QUILLMERE_ICON_DIR "/usr/share/bootstrap-icons/svg" CACHE PATH "Folder of the bootstrap-icons SVGs")

function(quillmere_symbol_resource out)
    set(table ${CMAKE_CURRENT_SOURCE_DIR}/resources/symbols.txt)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${table})
    file(STRINGS ${table} lines)
    set(body "<RCC>\n  <qresource prefix=\"/symbols\">\n")
    foreach(line IN LISTS lines)
        string(STRIP "${line}" line)
        if(line STREQUAL "" OR line MATCHES "^#")
            continue()
        endif()
        string(REGEX REPLACE "[ \t]+" ";" parts "${line}")
        list(GET parts 0 symbol)
        list(GET parts 1 icon)
        set(svg ${QUILLMERE_ICON_DIR}/${icon}.svg)
        if(NOT EXISTS ${svg})
            message(FATAL_ERROR "symbols.txt: ${symbol} maps to ${icon}, but ${svg} does not exist")
        endif()
        string(APPEND body "    <file alias=\"${symbol}.svg\">${svg}</file>\n")
    endforeach()
    string(APPEND body "  </qresource>\n</RCC>\n")
    file(GENERATE OUTPUT ${out} CONTENT "${body}")
endfunction()
