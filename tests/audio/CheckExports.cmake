# The library exports exactly its 22 AE_ functions and nothing else.
execute_process(COMMAND nm -D --defined-only ${LIBRARY} OUTPUT_VARIABLE out RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "nm failed on ${LIBRARY}")
endif()
string(REGEX MATCHALL "[^\n]+" lines "${out}")
set(names)
foreach(line IN LISTS lines)
  string(REGEX REPLACE "^.* " "" name "${line}")
  list(APPEND names ${name})
endforeach()
list(SORT names)
set(expected AE_Close AE_FadePlay AE_Free AE_GetDeviceList AE_GetDeviceListVB AE_GetFileDuration
  AE_GetPosition AE_GetStates AE_GetVU AE_GetVolume AE_Init AE_Open AE_Pause AE_Play AE_RegistryFilter
  AE_SelectDevice AE_SelectDeviceList AE_SetFileName AE_SetPan AE_SetPosition AE_SetVolume AE_Stop)
list(SORT expected)
if(NOT names STREQUAL expected)
  message(FATAL_ERROR "exported: ${names}\nexpected: ${expected}")
endif()
