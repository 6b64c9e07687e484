# The Debian package: `cpack -G DEB` in the build folder makes
# zeptra_<version>_<arch>.deb from everything the install rules install.
set(CPACK_PACKAGE_NAME zeptra)
set(CPACK_PACKAGE_VENDOR "the zeptra authors")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "the zeptra authors <zeptra@example.org>" CACHE STRING "Package maintainer")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "record a path of points and save it as a point file")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Installed binaries without their debug information.
set(CPACK_STRIP_FILES ON)
# Folders the install rules create get the usual 0755, whatever the umask.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${CPACK_PACKAGE_CONTACT})
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${ZEPTRA_HOMEPAGE})
# The synopsis is the summary above; this is the long description.
set(CPACK_PACKAGE_DESCRIPTION "zeptra records a path of points on a canvas of fixed size and saves it as a
small binary point file that another program can play back. The path is drawn
by dragging the mouse, or by steering a cursor with the arrow keys or
joystick 1 under an inertia law or a fixed-step law. Every placed point shows
as a grey dot, and the window title shows the count and the position.")
# The libraries come from the binaries (dpkg-shlibdeps). Neither the Japanese
# font the labels are drawn in nor Qt's platform plugins are linked, so
# they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic, qt6-qpa-plugins")

include(CPack)
