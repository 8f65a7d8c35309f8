# Every subsystem folder holds core and Qt files side by side. A file named for
# what it is on screen (…Widget, …Dialog, …Window, …Page, …Gui, main) belongs to
# zq2gui; everything else is plain C++ and goes into zq2core. main.cpp and
# *_main.cpp files are programs of their own.
set(ZQ2_FOLDERS base app link protocol console linktests airmonitor samples utils sim)

function(zq2_collect_sources core_var gui_var)
    set(core "")
    set(gui "")
    foreach(folder ${ZQ2_FOLDERS})
        file(GLOB files CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
        foreach(f ${files})
            if(f MATCHES "/main\\.cpp$" OR f MATCHES "_main\\.cpp$")
                continue()
            elseif(f MATCHES "(Widget|Dialog|Window|Page|Qt|Gui)[^/]*\\.cpp$")
                list(APPEND gui ${f})
            else()
                list(APPEND core ${f})
            endif()
        endforeach()
    endforeach()
    set(${core_var} ${core} PARENT_SCOPE)
    set(${gui_var} ${gui} PARENT_SCOPE)
endfunction()
