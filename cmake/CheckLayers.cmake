# Fails when a folder includes one on a higher floor. Run as a test:
#   cmake -DROOT=<source dir> -P cmake/CheckLayers.cmake
#
# Floors, lowest first; a folder may include its own floor's folders only where
# listed in ALLOW_<folder>.
#   base  <-  link  <-  protocol, sim  <-  console  <-  linktests, airmonitor,
#   samples, utils  <-  app
# sim/ may use base/ and link/'s SerialPort interface only.
cmake_minimum_required(VERSION 3.20)
set(FLOOR_base 0)
set(FLOOR_link 1)
set(FLOOR_protocol 2)
set(FLOOR_sim 2)
set(FLOOR_console 3)
set(FLOOR_linktests 4)
set(FLOOR_airmonitor 4)
set(FLOOR_samples 4)
set(FLOOR_utils 4)
set(FLOOR_app 5)
set(FOLDERS base link protocol sim console linktests airmonitor samples utils app)
set(SIM_ALLOWED "link/SerialPort.h")

if(NOT ROOT)
    message(FATAL_ERROR "ROOT not set")
endif()

set(problems "")
foreach(folder ${FOLDERS})
    file(GLOB files ${ROOT}/${folder}/*.h ${ROOT}/${folder}/*.cpp)
    foreach(f ${files})
        file(STRINGS ${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[a-z]+/")
        foreach(line ${lines})
            string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([a-z]+)/([^\"]*)\".*" "\\1" to "${line}")
            string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([a-z]+/[^\"]*)\".*" "\\1" header "${line}")
            if(to STREQUAL folder OR NOT DEFINED FLOOR_${to})
                continue()
            endif()
            file(RELATIVE_PATH rel ${ROOT} ${f})
            set(bad FALSE)
            if(folder STREQUAL "sim")
                if(NOT to STREQUAL "base" AND NOT header IN_LIST SIM_ALLOWED)
                    set(bad TRUE)
                endif()
            elseif(NOT FLOOR_${to} LESS FLOOR_${folder})
                set(bad TRUE)
            endif()
            if(bad)
                list(APPEND problems "${rel} includes ${header}")
            endif()
        endforeach()
    endforeach()
endforeach()

if(problems)
    list(JOIN problems "\n  " text)
    message(FATAL_ERROR "Includes that reach up a floor:\n  ${text}")
endif()
message(STATUS "Includes run one way.")
