# What an install puts in place, and the uninstall target that takes it away again:
# the program and its JSON module, its manual page and its bash completion, below
# CMAKE_INSTALL_PREFIX and the GNUInstallDirs folders, and below DESTDIR when it is set.
include(GNUInstallDirs)

# bash-completion's own folder when its pkg-config file is there, moved below our
# prefix when it lies below bash-completion's prefix (so PREFIX=/usr/local gives
# /usr/local/share/..., which bash-completion searches as well); else the usual place.
function(velmo_bash_completion_dir result)
    set(dir "${CMAKE_INSTALL_DATADIR}/bash-completion/completions")
    if(PKG_CONFIG_FOUND)
        pkg_get_variable(found_dir bash-completion completionsdir)
        pkg_get_variable(found_prefix bash-completion prefix)
        if(found_dir AND found_prefix AND found_dir MATCHES "^${found_prefix}/(.+)$")
            set(dir "${CMAKE_MATCH_1}")
        elseif(found_dir)
            set(dir "${found_dir}")
        endif()
    endif()
    set(${result} "${dir}" PARENT_SCOPE)
endfunction()

velmo_bash_completion_dir(VELMO_DEFAULT_COMPLETION_DIR)
set(VELMO_BASH_COMPLETION_DIR "${VELMO_DEFAULT_COMPLETION_DIR}" CACHE STRING
    "Where the bash completion of velmo goes (relative to the prefix, or absolute)")

install(TARGETS velmo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# A private module, read by the loader only: not executable (as Debian has it).
install(TARGETS velmo_json LIBRARY DESTINATION ${VELMO_PRIVATE_LIBRARY_DIR}
        PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
install(FILES ${CMAKE_SOURCE_DIR}/doc/velmo.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_SOURCE_DIR}/completion/velmo.bash DESTINATION ${VELMO_BASH_COMPLETION_DIR}
        RENAME velmo)

# The same files by their full names, for the uninstall target.
function(velmo_full_path result dir)
    if(IS_ABSOLUTE "${dir}")
        set(${result} "${dir}" PARENT_SCOPE)
    else()
        set(${result} "${CMAKE_INSTALL_PREFIX}/${dir}" PARENT_SCOPE)
    endif()
endfunction()
velmo_full_path(VELMO_FULL_COMPLETION_DIR "${VELMO_BASH_COMPLETION_DIR}")
set(VELMO_INSTALLED_FILES
    "${CMAKE_INSTALL_FULL_BINDIR}/velmo"
    "${CMAKE_INSTALL_FULL_LIBDIR}/velmo/velmo-json.so"
    "${CMAKE_INSTALL_FULL_MANDIR}/man1/velmo.1"
    "${VELMO_FULL_COMPLETION_DIR}/velmo")
configure_file(${CMAKE_SOURCE_DIR}/cmake/uninstall.cmake.in ${CMAKE_BINARY_DIR}/uninstall.cmake
               @ONLY)
add_custom_target(uninstall COMMAND ${CMAKE_COMMAND} -P ${CMAKE_BINARY_DIR}/uninstall.cmake
                  COMMENT "Removing the installed files of velmo" VERBATIM)
