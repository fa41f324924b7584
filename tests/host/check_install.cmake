# Installs the build into a fresh folder and checks what a desktop needs from it: the command on PATH that
# runs the installed program, the program's folder with its resources and VERSION, a desktop entry that
# desktop-file-validate accepts and that opens PDFs, the icon in every size, and the speech engine and runtime
# the installed program transcribes with.
# cmake -DBUILD=… -DPREFIX=… -DVERSION=… -DSPEECH=<the test speech model's folder> -P check_install.cmake
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX} RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc})")
endif()

set(id zuv.uviredazavuvevu.zarev)
file(GLOB versions ${PREFIX}/lib*/wispel-notes/VERSION ${PREFIX}/lib/*/wispel-notes/VERSION)
list(LENGTH versions found)
if(NOT found EQUAL 1)
  message(FATAL_ERROR "expected one program folder under lib, found: ${versions}")
endif()
get_filename_component(app ${versions} DIRECTORY)
foreach(f wispel-notes VERSION lib/fonts/PatrickHand-Regular.ttf lib/fonts/patrick-hand-OFL.txt
          lib/ocr/lang/eng.traineddata lib/wispel-notes/libwn_page_kernels.so lib/wispel-notes/libwn_ocr_engine.so
          lib/wispel-notes/libwn_transcribe_engine.so lib/onnxruntime/libonnxruntime.so lib/onnxruntime/LICENSE)
  if(NOT EXISTS ${app}/${f})
    message(FATAL_ERROR "not installed in the program's folder: ${f}")
  endif()
endforeach()
foreach(f applications/${id}.desktop icons/hicolor/scalable/apps/${id}.svg)
  if(NOT EXISTS ${PREFIX}/share/${f})
    message(FATAL_ERROR "not installed: share/${f}")
  endif()
endforeach()
file(READ ${app}/VERSION installed)
string(STRIP "${installed}" installed)
if(NOT installed STREQUAL VERSION)
  message(FATAL_ERROR "VERSION says '${installed}', not ${VERSION}")
endif()
foreach(size 16 24 32 48 64 128 256 512)
  if(NOT EXISTS ${PREFIX}/share/icons/hicolor/${size}x${size}/apps/${id}.png)
    message(FATAL_ERROR "no ${size} pixel icon")
  endif()
endforeach()

set(entry ${PREFIX}/share/applications/${id}.desktop)
execute_process(COMMAND desktop-file-validate ${entry} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0 OR out MATCHES "error")
  message(FATAL_ERROR "desktop-file-validate: ${out}")
endif()
file(READ ${entry} text)
if(NOT text MATCHES "\nMimeType=application/pdf;\n" OR NOT text MATCHES "\nExec=wispel-notes %f\n" OR NOT text MATCHES "\nIcon=${id}\n")
  message(FATAL_ERROR "the desktop entry does not open PDFs with the program:\n${text}")
endif()

# The command on PATH runs the installed program, which finds its own resources.
execute_process(COMMAND ${PREFIX}/bin/wispel-notes help RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0 OR NOT out MATCHES "wispel-notes")
  message(FATAL_ERROR "the installed program did not run (${rc}): ${out}")
endif()
# The installed program loads its speech engine and runtime: it hears the test model's recording.
execute_process(COMMAND ${PREFIX}/bin/wispel-notes transcribe ${SPEECH}/speech.wav --model ${SPEECH}/model
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0 OR NOT out MATCHES "opens at nine")
  message(FATAL_ERROR "the installed program did not transcribe (${rc}): ${out}")
endif()
file(REMOVE_RECURSE ${PREFIX})
