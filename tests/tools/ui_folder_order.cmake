# Fails when a window of src/ui includes a folder that stands after its own in the order below, or
# anything of the main window: a window gets what it needs of the program from the workspace and the
# main window's access interface, never from the main window or a window built on it. Only the main
# window's command objects (the files named *_commands), which connect its controls to the windows
# they open, include the main window. A new folder takes its place in the list.
#   cmake -DSOURCE_DIR=<repository> -P ui_folder_order.cmake
set(ORDER print diets flock requirements matrix reports main_window)

file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}/src/ui" "${SOURCE_DIR}/src/ui/*.h" "${SOURCE_DIR}/src/ui/*.cpp")
set(faults "")
foreach(file IN LISTS files)
    string(REGEX MATCH "^[^/]+" from "${file}")
    list(FIND ORDER "${from}" fromRank)
    if(fromRank EQUAL -1)
        string(APPEND faults "\n  src/ui/${from}/ has no place in the order")
        continue()
    endif()
    get_filename_component(name "${file}" NAME_WE)
    set(commands FALSE)
    if(name MATCHES "_commands$")
        set(commands TRUE)
    endif()
    file(STRINGS "${SOURCE_DIR}/src/ui/${file}" includes REGEX "^#include \"ui/[^/]+/")
    foreach(line IN LISTS includes)
        string(REGEX REPLACE "^#include \"ui/([^/]+)/.*" "\\1" to "${line}")
        list(FIND ORDER "${to}" toRank)
        if(to STREQUAL "main_window" AND commands)
            continue()
        endif()
        if(toRank GREATER fromRank OR toRank EQUAL -1)
            string(APPEND faults "\n  src/ui/${file} includes ui/${to}/")
        endif()
    endforeach()
endforeach()

if(faults)
    list(JOIN ORDER " <- " order)
    message(FATAL_ERROR "window folders must include one way (${order}; only *_commands files include main_window):${faults}")
endif()
