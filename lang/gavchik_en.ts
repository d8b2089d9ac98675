<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>Language</name>
    <message>
        <source>Русский</source>
        <extracomment>This catalogue&apos;s language named in itself, as the list of languages shows it (here: English), not the word for Russian.</extracomment>
        <translation>English</translation>
    </message>
</context>
<context>
    <name>Window</name>
    <message>
        <source>Гавчик</source>
        <extracomment>The game&apos;s name: the window&apos;s caption and the page&apos;s title.</extracomment>
        <translation>Gavchik</translation>
    </message>
    <message>
        <source>ИГРА</source>
        <extracomment>The menu.</extracomment>
        <translation>GAME</translation>
    </message>
    <message>
        <source>ВЫХОД</source>
        <extracomment>The menu&apos;s item that ends the game.</extracomment>
        <translation>EXIT</translation>
    </message>
</context>
<context>
    <name>Scene</name>
    <message>
        <source>ЕДА</source>
        <extracomment>A gauge&apos;s caption, drawn in the game&apos;s pixel font: capitals only, at most 23 pixels wide.</extracomment>
        <translation>EAT</translation>
    </message>
    <message>
        <source>СОН</source>
        <extracomment>A gauge&apos;s caption, drawn in the game&apos;s pixel font: capitals only, at most 23 pixels wide.</extracomment>
        <translation>NAP</translation>
    </message>
    <message>
        <source>НАСТРОЕНИЕ</source>
        <extracomment>A gauge&apos;s caption, drawn in the game&apos;s pixel font: capitals only, at most 74 pixels wide.</extracomment>
        <translation>MOOD</translation>
    </message>
    <message>
        <source>СТАТИСТИКА&gt;&gt;&gt;</source>
        <extracomment>The link that slides the gauges out, drawn in the game&apos;s bold pixel font: capitals only, at most 104 pixels wide.</extracomment>
        <translation>STATISTICS&gt;&gt;&gt;</translation>
    </message>
    <message>
        <source>&lt;&lt;&lt;УБРАТЬ</source>
        <extracomment>The link that slides the gauges back, drawn in the game&apos;s bold pixel font: capitals only, at most 71 pixels wide.</extracomment>
        <translation>&lt;&lt;&lt;HIDE</translation>
    </message>
    <message>
        <source>КОРМИТЬ</source>
        <extracomment>The hint over a bowl of food.</extracomment>
        <translation>FEED</translation>
    </message>
    <message>
        <source>СПАТЬ</source>
        <extracomment>The hint over the kennel.</extracomment>
        <translation>SLEEP</translation>
    </message>
    <message>
        <source>ЛЕЧИТЬ</source>
        <extracomment>The hint over the syringe.</extracomment>
        <translation>HEAL</translation>
    </message>
    <message>
        <source>Играть</source>
        <extracomment>The hint over the bone.</extracomment>
        <translation>Play</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>Вы проиграли!</source>
        <translation>You lost!</translation>
    </message>
    <message>
        <source>Ваша собака сбежала&#13;Вы проиграли</source>
        <extracomment>Two lines.</extracomment>
        <translation>Your dog ran away&#13;You lost</translation>
    </message>
    <message>
        <source>Вы выиграли!!!</source>
        <translation>You won!!!</translation>
    </message>
</context>
</TS>
