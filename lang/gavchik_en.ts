<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
    <context>
        <name>Language</name>
        <message>
            <source>Русский</source>
            <extracomment>This catalogue's language named in itself, as the list of languages shows it (here: English), not the word for Russian.</extracomment>
            <translation>English</translation>
        </message>
    </context>
    <context>
        <name>Window</name>
        <message>
            <source>Гавчик</source>
            <extracomment>The game's name: the window's caption and the page's title.</extracomment>
            <translation>Gavchik</translation>
        </message>
        <message>
            <source>ИГРА</source>
            <extracomment>The menu.</extracomment>
            <translation>GAME</translation>
        </message>
        <message>
            <source>ВЫХОД</source>
            <extracomment>The menu's item that ends the game.</extracomment>
            <translation>EXIT</translation>
        </message>
    </context>
    <context>
        <name>Scene</name>
        <message>
            <source>ЕДА</source>
            <extracomment>A gauge's caption, drawn in the game's pixel font: capitals only, at most 23 pixels wide.</extracomment>
            <translation>EAT</translation>
        </message>
        <message>
            <source>СОН</source>
            <extracomment>A gauge's caption, drawn in the game's pixel font: capitals only, at most 23 pixels wide.</extracomment>
            <translation>NAP</translation>
        </message>
        <message>
            <source>НАСТРОЕНИЕ</source>
            <extracomment>A gauge's caption, drawn in the game's pixel font: capitals only, at most 74 pixels wide.</extracomment>
            <translation>MOOD</translation>
        </message>
        <message>
            <source>СТАТИСТИКА&gt;&gt;&gt;</source>
            <extracomment>The link that slides the gauges out, drawn in the game's bold pixel font: capitals only, at most 104 pixels wide.</extracomment>
            <translation>STATISTICS&gt;&gt;&gt;</translation>
        </message>
        <message>
            <source>&lt;&lt;&lt;УБРАТЬ</source>
            <extracomment>The link that slides the gauges back, drawn in the game's bold pixel font: capitals only, at most 71 pixels wide.</extracomment>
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
    <context>
        <name>Session</name>
        <message>
            <source>OK</source>
            <extracomment>The one button of a message box.</extracomment>
            <translation>OK</translation>
        </message>
        <message>
            <source>Новая игра</source>
            <translation>New game</translation>
        </message>
        <message>
            <source>Пауза</source>
            <translation>Pause</translation>
        </message>
        <message>
            <source>Пауза (P)</source>
            <extracomment>A switch; P is its key.</extracomment>
            <translation>Pause (P)</translation>
        </message>
        <message>
            <source>Как играть</source>
            <translation>How to play</translation>
        </message>
        <message>
            <source>Продолжить</source>
            <translation>Continue</translation>
        </message>
        <message>
            <source>Отмена</source>
            <translation>Cancel</translation>
        </message>
        <message>
            <source>Закрыть</source>
            <translation>Close</translation>
        </message>
        <message>
            <source>Дальше</source>
            <translation>Next</translation>
        </message>
        <message>
            <source>Игра окончена.</source>
            <translation>Game over.</translation>
        </message>
        <message>
            <source>Начать заново</source>
            <translation>Start again</translation>
        </message>
        <message>
            <source>Игра не закончена. Продолжить её?</source>
            <translation>The game is not over. Continue it?</translation>
        </message>
        <message>
            <source>Начать новую игру? Эта игра будет потеряна.</source>
            <translation>Start a new game? This game will be lost.</translation>
        </message>
    </context>
    <context>
        <name>Guide</name>
        <message>
            <source>Как играть
Из яйца вылупится щенок. Пять минут не давайте еде, сну и настроению упасть до нуля, и вы выиграли.
Еда и настроение падают каждые 15 секунд. Ночью сон падает, пока собака на улице.
День длится минуту, ночь 20 секунд.
1 — кормить: днём, +10 еды за щелчок.
2 — спать: ночью собака идёт в будку, там сон полон, а еда и настроение не падают.
3 — лечить, когда собака слаба и лежит: еда и настроение снова 50.
4 — играть: летит птица, стреляйте в неё (мышью или стрелками и пробелом), собака принесёт её. В собаку не стреляйте!
5 — статистика: шкалы еды, сна и настроения.
Еда ровно 10 — собака убежит. Шкала на нуле — проигрыш.
P — пауза, Alt или F10 — меню.</source>
            <extracomment>The guide, shown as it is: keep its lines.</extracomment>
            <translation>How to play
A puppy hatches from the egg. For five minutes keep food, sleep and mood from falling to zero, and you have won.
Food and mood fall every 15 seconds. At night sleep falls while the dog is outside.
A day lasts a minute, a night 20 seconds.
1 — feed: by day, +10 food a click.
2 — sleep: at night the dog goes into the kennel, where sleep is full and food and mood do not fall.
3 — heal, when the dog is weak and lying down: food and mood are 50 again.
4 — play: a bird flies over, shoot it (with the mouse, or the arrows and space), and the dog brings it back. Do not shoot the dog!
5 — statistics: the gauges of food, sleep and mood.
Food at exactly 10 — the dog runs away. A gauge at zero — you lose.
P — pause, Alt or F10 — the menu.</translation>
        </message>
    </context>
    <context>
        <name>Page</name>
        <message>
            <source>Во весь экран</source>
            <translation>Full screen</translation>
        </message>
        <message>
            <source>Страница открыта для воспроизведения сценариев: игра не запущена.</source>
            <translation>The page is open for replaying scripts: the game is not running.</translation>
        </message>
        <message>
            <source>Сохранённую игру записала более новая версия: она отложена, начата новая игра.</source>
            <translation>The saved game was written by a newer version: it is set aside, and a new game has begun.</translation>
        </message>
        <message>
            <source>Сохранённая игра повреждена: она отложена, начата новая игра.</source>
            <translation>The saved game is damaged: it is set aside, and a new game has begun.</translation>
        </message>
        <message>
            <source>Пауза: вкладка была скрыта</source>
            <translation>Paused: the tab was hidden</translation>
        </message>
        <message>
            <source>Язык</source>
            <translation>Language</translation>
        </message>
    </context>
    <context>
        <name>Access</name>
        <message>
            <source>День.</source>
            <extracomment>The scene as a screen reader describes it: this, then what the dog and the bird do.</extracomment>
            <translation>Day.</translation>
        </message>
        <message>
            <source>Ночь.</source>
            <translation>Night.</translation>
        </message>
        <message>
            <source>Могила: собаки больше нет.</source>
            <translation>A grave: the dog is gone.</translation>
        </message>
        <message>
            <source>Собака убегает.</source>
            <translation>The dog runs away.</translation>
        </message>
        <message>
            <source>Падает яйцо.</source>
            <translation>An egg is falling.</translation>
        </message>
        <message>
            <source>Собака спит в будке.</source>
            <translation>The dog sleeps in the kennel.</translation>
        </message>
        <message>
            <source>Собака забирается в будку.</source>
            <translation>The dog climbs into the kennel.</translation>
        </message>
        <message>
            <source>Собака выходит из будки.</source>
            <translation>The dog comes out of the kennel.</translation>
        </message>
        <message>
            <source>Собака лежит без сил.</source>
            <translation>The dog lies exhausted.</translation>
        </message>
        <message>
            <source>Собака гуляет.</source>
            <translation>The dog is walking.</translation>
        </message>
        <message>
            <source>Собака стоит.</source>
            <translation>The dog stands still.</translation>
        </message>
        <message>
            <source>Подбитая птица падает.</source>
            <translation>The shot bird is falling.</translation>
        </message>
        <message>
            <source>Летит птица.</source>
            <translation>A bird is flying.</translation>
        </message>
        <message>
            <source>На траве лежит птица.</source>
            <translation>A bird lies on the grass.</translation>
        </message>
        <message>
            <source>Наступила ночь.</source>
            <extracomment>A screen reader announces what changed.</extracomment>
            <translation>Night has fallen.</translation>
        </message>
        <message>
            <source>Наступило утро.</source>
            <translation>Morning has come.</translation>
        </message>
        <message>
            <source>Собака уснула в будке.</source>
            <translation>The dog fell asleep in the kennel.</translation>
        </message>
        <message>
            <source>Собака ослабла.</source>
            <translation>The dog has grown weak.</translation>
        </message>
        <message>
            <source>Прилетела птица.</source>
            <translation>A bird has come.</translation>
        </message>
        <message>
            <source>Собаки больше нет.</source>
            <translation>The dog is gone.</translation>
        </message>
    </context>
    <context>
        <name>desktop</name>
        <message>
            <source>Гавчик: пиксельная собака, которую пять минут надо кормить, укладывать спать и веселить.</source>
            <extracomment>The program's description in its --help.</extracomment>
            <translation>Gavchik: a pixel-art dog to keep fed, rested and cheerful for five minutes.</translation>
        </message>
        <message>
            <source>Показать эту справку и выйти.</source>
            <extracomment>--help: the options' descriptions; the options keep their names.</extracomment>
            <translation>Show this help and end.</translation>
        </message>
        <message>
            <source>Показать версию и выйти.</source>
            <translation>Show the version and end.</translation>
        </message>
        <message>
            <source>Показывать каждый пиксель игры квадратом N x N, N — целое число от 1 до %1.</source>
            <translation>Show every pixel of the game as an N x N square, N a whole number from 1 to %1.</translation>
        </message>
        <message>
            <source>Записать игру в FILE сценарием для gavchik-replay и напечатать состояние игры, когда программа закончится.</source>
            <translation>Write the game as a script for gavchik-replay to FILE, and print the game's state as the program ends.</translation>
        </message>
        <message>
            <source>Начать новую игру, не спрашивая, продолжить ли сохранённую.</source>
            <translation>Start a new game without asking to continue the one kept from last time.</translation>
        </message>
        <message>
            <source>Язык окна: %1; запоминается до следующего выбора.</source>
            <translation>The window's language: %1; remembered until chosen again.</translation>
        </message>
        <message>
            <source>Язык / Language</source>
            <extracomment>The menu of languages: it reads the same in every language, so that whoever cannot read the one shown finds it.</extracomment>
            <translation>Язык / Language</translation>
        </message>
        <message>
            <source>Продолжить сохранённую игру?</source>
            <translation>Continue the kept game?</translation>
        </message>
        <message>
            <source>Сохранённую игру не удалось открыть (%1), начата новая игра.</source>
            <translation>The kept game could not be opened (%1); a new game has started.</translation>
        </message>
        <message>
            <source>Сохранённую игру не удалось открыть (%1), начата новая игра. Файл отложен: %2</source>
            <translation>The kept game could not be opened (%1); a new game has started. The file is kept aside as %2</translation>
        </message>
        <message>
            <source>Выход</source>
            <translation>Exit</translation>
        </message>
    </context>
</TS>
