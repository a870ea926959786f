# cmake -DSOURCE=dir -DTARGET=dir -P stage-missing.cmake
# Stages the shipped files of SOURCE (the edition text databases) in TARGET. The program writes
# into its staged copies (the text editor), so a rebuild must never throw those texts away, but
# new shipped texts must still arrive:
#   TARGET/NAME.shipped   hash of the shipped file the staged copy was made from
#   TARGET/NAME.newer     left for the program when a newer shipped file could not be staged
#                         because the user edited the copy; the program says so once and then
#                         writes the hash to TARGET/NAME.told.
# A staged copy that still equals what was shipped is replaced by a newer shipped file; one that
# differs (the user edited it) is kept.

cmake_minimum_required(VERSION 3.25)
get_filename_component(SOURCE "${SOURCE}" ABSOLUTE)
get_filename_component(TARGET "${TARGET}" ABSOLUTE)

# Files staged before the hash was recorded: the shipped empty databases.
set(EARLIER_SHIPPED 3ba2628c15cbbbd5b9597f33722232a7cd9ecbbe3a7131e0e9a91fbfadac8c72)

function(read_hash path result)
    set(value "")
    if(EXISTS "${path}")
        file(READ "${path}" value)
        string(STRIP "${value}" value)
    endif()
    set(${result} "${value}" PARENT_SCOPE)
endfunction()

file(MAKE_DIRECTORY "${TARGET}")
file(GLOB names RELATIVE "${SOURCE}" "${SOURCE}/*")
foreach(name IN LISTS names)
    set(source "${SOURCE}/${name}")
    set(staged "${TARGET}/${name}")
    if(IS_DIRECTORY "${source}")
        continue()
    endif()
    file(SHA256 "${source}" shipped_hash)
    read_hash("${staged}.shipped" recorded)

    set(unedited FALSE)
    if(EXISTS "${staged}")
        file(SHA256 "${staged}" staged_hash)
        if(staged_hash STREQUAL shipped_hash OR staged_hash STREQUAL recorded)
            set(unedited TRUE)
        elseif(recorded STREQUAL "" AND staged_hash IN_LIST EARLIER_SHIPPED)
            set(unedited TRUE)
        endif()
    else()
        set(unedited TRUE)
    endif()

    if(unedited)
        if(NOT EXISTS "${staged}" OR NOT staged_hash STREQUAL shipped_hash)
            file(COPY_FILE "${source}" "${staged}")
            message(STATUS "Staged ${staged}")
        endif()
        if(NOT recorded STREQUAL shipped_hash)
            file(WRITE "${staged}.shipped" "${shipped_hash}\n")
        endif()
        file(REMOVE "${staged}.newer")
    elseif(NOT recorded STREQUAL shipped_hash)
        # Edited by the user and newer texts shipped: keep the user's file and leave word once.
        read_hash("${staged}.told" told)
        read_hash("${staged}.newer" pending)
        if(NOT told STREQUAL shipped_hash AND NOT pending STREQUAL shipped_hash)
            file(WRITE "${staged}.newer" "${shipped_hash}\n")
            message(STATUS "Kept ${staged}: edited by the user; newer texts are not staged")
        endif()
    endif()
endforeach()
