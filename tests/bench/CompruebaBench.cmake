# Runs vireluma-bench the way the README gives it and checks what it prints:
#   cmake -DBENCH=<program> -DDATOS=<this folder> -DFORMATO=xdin|din|vcache -DSALIDA=<folder>
#         -P CompruebaBench.cmake
# The three traces hold the same accesses in the three syntaxes, so every run must print the
# counters of dos-niveles.esperado (a split first level over an L2: keys 0, 1, 2), then the rate.
# The xdin run also checks the results file, a missing trace and wrong command lines.

function(falla texto)
  message(FATAL_ERROR "${texto}")
endfunction()

execute_process(
  COMMAND ${BENCH} --config ${DATOS}/dos-niveles.cfg --trace ${DATOS}/traza.${FORMATO}
          --formato ${FORMATO} --resultados ${SALIDA}/bench-${FORMATO}.rst
  OUTPUT_VARIABLE salida ERROR_VARIABLE errores RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  falla("exit code ${rc}\n${errores}")
endif()
if(NOT salida MATCHES "\nrate: [0-9]+ accesses/s\n$")
  falla("no rate line at the end:\n${salida}")
endif()
string(REGEX REPLACE "rate: [0-9]+ accesses/s\n$" "" cuentas "${salida}")
file(READ ${DATOS}/dos-niveles.esperado esperado)
if(NOT cuentas STREQUAL esperado)
  falla("counters differ.\nExpected:\n${esperado}\nPrinted:\n${cuentas}")
endif()

if(NOT FORMATO STREQUAL "xdin")
  return()
endif()

file(STRINGS ${SALIDA}/bench-${FORMATO}.rst lineas)
list(LENGTH lineas n)
if(NOT n EQUAL 208)
  falla("the results file has ${n} lines, not 208")
endif()

execute_process(
  COMMAND ${BENCH} --config ${DATOS}/dos-niveles.cfg --trace ${DATOS}/no-existe.xdin
  OUTPUT_VARIABLE salida ERROR_VARIABLE errores RESULT_VARIABLE rc)
if(NOT rc EQUAL 1 OR NOT errores MATCHES "^53 " OR NOT salida STREQUAL "")
  falla("a missing trace: exit code ${rc}, stderr \"${errores}\", stdout \"${salida}\"")
endif()

foreach(argumentos "" "--config;${DATOS}/dos-niveles.cfg" "--trace;${DATOS}/traza.xdin"
                   "--config;${DATOS}/dos-niveles.cfg;--trace;${DATOS}/traza.xdin;--formato;etch"
                   "--config;${DATOS}/dos-niveles.cfg;--trace")
  execute_process(COMMAND ${BENCH} ${argumentos} OUTPUT_VARIABLE salida ERROR_VARIABLE errores
                  RESULT_VARIABLE rc)
  if(NOT rc EQUAL 2 OR NOT errores MATCHES "^uso: vireluma-bench")
    falla("command line \"${argumentos}\": exit code ${rc}, stderr \"${errores}\"")
  endif()
endforeach()
