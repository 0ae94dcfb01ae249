/*
 * Hands the program's arguments and exit code to and from VelmoraMain.
 */
#include "app/velmoramain.h"

int main(int argc, char** argv)
{
    return VelmoraMain(argc, argv);
}
