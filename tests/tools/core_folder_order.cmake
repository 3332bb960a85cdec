# Fails when a folder of src/core includes a folder that stands after it in the order below: the core
# folders build on one another one way only, so a rule can be read and tested without the windows
# that use it. A new folder takes its place in the list.
#   cmake -DSOURCE_DIR=<repository> -P core_folder_order.cmake
set(ORDER base grid data model flock formulation workspace print diets main_window reports)

file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}/src/core" "${SOURCE_DIR}/src/core/*.h" "${SOURCE_DIR}/src/core/*.cpp")
set(faults "")
foreach(file IN LISTS files)
    string(REGEX MATCH "^[^/]+" from "${file}")
    list(FIND ORDER "${from}" fromRank)
    if(fromRank EQUAL -1)
        string(APPEND faults "\n  src/core/${from}/ has no place in the order")
        continue()
    endif()
    file(STRINGS "${SOURCE_DIR}/src/core/${file}" includes REGEX "^#include \"core/[^/]+/")
    foreach(line IN LISTS includes)
        string(REGEX REPLACE "^#include \"core/([^/]+)/.*" "\\1" to "${line}")
        list(FIND ORDER "${to}" toRank)
        if(toRank GREATER fromRank OR toRank EQUAL -1)
            string(APPEND faults "\n  src/core/${file} includes core/${to}/")
        endif()
    endforeach()
endforeach()

if(faults)
    list(JOIN ORDER " <- " order)
    message(FATAL_ERROR "core folders must include one way (${order}):${faults}")
endif()
