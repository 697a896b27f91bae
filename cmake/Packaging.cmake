# `cpack` in a build folder makes tessaril_<version>_<arch>.deb from the
# install rules. dpkg-shlibdeps finds the libraries the programs link, so apt
# resolves them when the package is installed from a file.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/tessaril)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tessaril)
# All four parts: CPack's default drops the fourth.
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Tessaril developers")
set(CPACK_PACKAGE_CONTACT "The Tessaril developers <tessaril@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "keeps a page of news briefs")
set(CPACK_PACKAGE_DESCRIPTION
    "Tessaril is a small desktop tool for keeping a page of news briefs. Type
a headline, a byline and a story into its form and press Add: the brief is
merged into an HTML document, with a link to it in the list of contents at
the top and the story below.

tessaril-add adds briefs from the command line and from scripts the same way.")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CHECKSUM SHA256)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt finds its Wayland platform at run time, so no library dependency names it;
# without it Qt falls back to X11 (XWayland). The spell checking uses the
# Hunspell dictionaries installed, and does without when there are none.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, hicolor-icon-theme, hunspell-en-us | hunspell-dictionary")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
