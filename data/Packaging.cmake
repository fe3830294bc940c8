# The Debian package, made by CPack from the install rules (scripts/package):
# installed under /usr (the program in /usr/games, as Debian keeps games),
# its dependencies read from the shared libraries the game links
# (dpkg-shlibdeps), the program stripped.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME funpark)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The funpark developers")
set(CPACK_PACKAGE_CONTACT "The funpark developers <maintainers@funpark.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "children's amusement park game in 3D")
set(CPACK_PACKAGE_DESCRIPTION
  "A single-player 3D game for young children, set in an amusement park.
A child picks a play mode (sunny, snow or night), one of eight characters
and a level, then walks through the park with an on-screen joystick,
drives a little car, rides two swings and a horse ride, takes the lift up
to the slides, slides into the pool and swims. It plays with a mouse, a
touch screen or the keys, keeps its settings and progress on the computer
and uses no network.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES TRUE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# SDL (the game opens it only for a window, so that a headless run needs
# none), EGL and the GL drivers are loaded at run time, so no link names
# them: asked for by name, Mesa's drivers drawing on any machine.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-2.0-0, libegl1, libegl-mesa0, libgl1-mesa-dri")
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR}/package)
include(CPack)
