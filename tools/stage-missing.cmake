# cmake -DSOURCE=dir -DTARGET=dir -P stage-missing.cmake
# Copies the files of SOURCE into TARGET unless TARGET already has them: the staged text
# databases are written by the program, and a rebuild must not throw those texts away.
file(MAKE_DIRECTORY "${TARGET}")
file(GLOB names RELATIVE "${SOURCE}" "${SOURCE}/*")
foreach(name IN LISTS names)
    if(NOT EXISTS "${TARGET}/${name}")
        file(COPY "${SOURCE}/${name}" DESTINATION "${TARGET}")
    endif()
endforeach()
