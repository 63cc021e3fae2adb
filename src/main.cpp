/** @file main.cpp The process entry of Marelune 3. */
#include "app/CGameApp.h"
#include "app/GameFolder.h"

#include "Engine/ProcessEntry.h"

int main()
{
    TarnFramework::EnterGameFolder();
    return Brannok::RunApplication<TarnFramework::CGameApp>();
}
