# Shared compile settings for every target of ours.
function(brimlet_target_defaults target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
    if(BRIMLET_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
    target_compile_definitions(${target} PRIVATE QT_NO_KEYWORDS)
endfunction()

if(BRIMLET_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
else()
    find_package(mimalloc 2.0 REQUIRED)
endif()

# A program of ours that many threads allocate in at once (the folder walk makes a record per file
# on every core) takes mimalloc for malloc and new: glibc grows a thread's arena a page at a time,
# each growth taking the process's address-space lock that every page fault also waits on.
# Sanitizer builds keep the sanitizer's own allocator.
function(brimlet_program_allocator target)
    if(NOT BRIMLET_SANITIZE)
        target_link_libraries(${target} PRIVATE mimalloc)
    endif()
endfunction()

# The app's QML module "Brimlet" gathers its views and view models from the shell, preview,
# menu-bar and page folders; each folder lists its own files. A listed file that is missing stops
# the configuration here rather than leaving a view out of the module.
function(brimlet_ui_files)
    cmake_parse_arguments(arg "" "" "QML_FILES;SOURCES" ${ARGN})
    foreach(kind QML_FILES SOURCES)
        set(found)
        foreach(file IN LISTS arg_${kind})
            set(path ${CMAKE_CURRENT_SOURCE_DIR}/${file})
            if(NOT EXISTS ${path})
                message(FATAL_ERROR "${CMAKE_CURRENT_LIST_FILE}: listed file ${file} does not exist")
            endif()
            list(APPEND found ${path})
        endforeach()
        set_property(GLOBAL APPEND PROPERTY BRIMLET_UI_${kind} ${found})
    endforeach()
    # The generated type registrations name the headers by file name alone.
    set_property(GLOBAL APPEND PROPERTY BRIMLET_UI_FOLDERS ${CMAKE_CURRENT_SOURCE_DIR})
endfunction()
