# The install into the system's folders (GNUInstallDirs), for any prefix:
# the program and its per-user command in bin, the entries, icons, manual and
# metadata where desktops look for them, and the programs that screen saver
# hosts start from their own folders in libexec.
include(GNUInstallDirs)

set(pbv_install ${PROJECT_SOURCE_DIR}/resources/install)
set(pbv_generated ${PROJECT_BINARY_DIR}/install)

# A helper script in FOLDER (relative to the prefix) that runs the program:
# in the program folder it finds it beside itself, here in bindir.
function(pbv_install_helper script folder)
  file(RELATIVE_PATH to_bin /prefix/${folder} /prefix/${CMAKE_INSTALL_BINDIR})
  file(READ ${pbv_install}/${script} text)
  string(REPLACE [[cd -- "$(dirname -- "$0")" && pwd]] "cd -- \"$(dirname -- \"$0\")/${to_bin}\" && pwd" text "${text}")
  file(WRITE ${pbv_generated}/${folder}/${script} "${text}")
  install(PROGRAMS ${pbv_generated}/${folder}/${script} DESTINATION ${folder})
endfunction()

install(TARGETS pausenbrotvertauscher RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

set(pbv_helpers ${CMAKE_INSTALL_LIBEXECDIR}/pausenbrotvertauscher)
pbv_install_helper(pausenbrotvertauscher-locker ${pbv_helpers})
# The locker starter finds GNOME's idle watcher beside itself.
install(TARGETS pausenbrotvertauscher-idle RUNTIME DESTINATION ${pbv_helpers})
# xsecurelock runs a saver of its folder by name: XSECURELOCK_SAVER=saver_pausenbrotvertauscher.
pbv_install_helper(saver_pausenbrotvertauscher ${CMAKE_INSTALL_LIBEXECDIR}/xsecurelock)

# The per-user command finds the locker starter in the helpers' folder.
file(RELATIVE_PATH bin_to_helpers /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${pbv_helpers})
file(READ ${pbv_install}/pausenbrotvertauscher-desktop text)
string(REPLACE "\nhelpers=$here\n" "\nhelpers=$(CDPATH='' cd -- \"$here/${bin_to_helpers}\" && pwd)\n" text "${text}")
file(WRITE ${pbv_generated}/pausenbrotvertauscher-desktop "${text}")
install(PROGRAMS ${pbv_generated}/pausenbrotvertauscher-desktop DESTINATION ${CMAKE_INSTALL_BINDIR})

# MATE's screen saver runs a theme's program only from its known folders,
# /usr/libexec/xscreensaver among them: a link there to the program.
set(pbv_hacks ${CMAKE_INSTALL_LIBEXECDIR}/xscreensaver)
file(RELATIVE_PATH hacks_to_bin /prefix/${pbv_hacks} /prefix/${CMAKE_INSTALL_BINDIR})
file(MAKE_DIRECTORY ${pbv_generated}/hacks)
file(CREATE_LINK ${hacks_to_bin}/pausenbrotvertauscher ${pbv_generated}/hacks/pausenbrotvertauscher SYMBOLIC)
install(FILES ${pbv_generated}/hacks/pausenbrotvertauscher DESTINATION ${pbv_hacks})

set(pbv_system ${pbv_install}/system)
install(FILES ${pbv_system}/pausenbrotvertauscher.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${pbv_system}/screensaver.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications/screensavers
  RENAME pausenbrotvertauscher.desktop)
install(FILES ${pbv_system}/pausenbrotvertauscher.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/xscreensaver/config)
install(FILES ${pbv_system}/example.stullenwerk.pausenbrotvertauscher.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${pbv_system}/pausenbrotvertauscher.1 ${pbv_system}/pausenbrotvertauscher-desktop.1
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(pbv_icons ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
foreach(size 48 128)
  install(FILES ${pbv_install}/icons/pausenbrotvertauscher-${size}.png
    DESTINATION ${pbv_icons}/${size}x${size}/apps RENAME pausenbrotvertauscher.png)
endforeach()
install(FILES ${pbv_install}/pausenbrotvertauscher.svg DESTINATION ${pbv_icons}/scalable/apps)
