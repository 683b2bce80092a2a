// The window tests write their results files with the same helper as the model tests.
#include "../ArchivosPrueba.cpp"
