# PowerShell completion for tool; generated from its command-line grammar, do not edit.
# Load it in a session, or from $PROFILE: . /path/to/tool.ps1
# The program says what to offer when asked with the command line
#   tool __complete WORD...   and TOOL_COMPLETE=powershell in its environment
# that is, the words typed after its name up to the cursor, unquoted, the last one being
# completed. It answers "words" and the offers, one TEXT<tab>DESCRIPTION a line, or "files" when
# file names fit the whole word, "files=" when they fit what follows its first "=", "dirs" and
# "dirs=" as those for directory names only. A program that cannot be run, or answers anything
# else, offers nothing.
#
# The program is started as a process of its own, with a command line written here the way a
# Windows program reads it back: PowerShell's passing of arguments to programs, which differs
# between versions and settings, has no part in it, and nothing of the session (its exit code,
# its environment, the console's encoding) is changed.

Register-ArgumentCompleter -Native -CommandName 'tool' -ScriptBlock {
    param($wordToComplete, $commandAst, $cursorPosition)

    # PowerShell takes the typographic quotes for quotes as well.
    $singleQuotes = '[''\u2018-\u201B]'
    $doubleQuotes = '["\u201C-\u201E]'
    # A word as PowerShell passes it on: the quotes around it and their escapes taken out.
    $unquote = {
        param($word)
        if ($word -match ('^' + $singleQuotes)) {
            $word = $word.Substring(1) -replace ($singleQuotes + '$'), ''
            return $word -replace ('(' + $singleQuotes + ')' + $singleQuotes), '$1'
        }
        if ($word -match ('^' + $doubleQuotes)) {
            $word = $word.Substring(1) -replace ('(?<!`)' + $doubleQuotes + '$'), ''
        }
        $word -replace '`(.)', '$1'
    }

    # The words before the one being completed, as the program will see them.
    $words = @(foreach ($element in $commandAst.CommandElements) {
        if ($element.Extent.EndOffset -lt $cursorPosition) {
            if ($element -is [System.Management.Automation.Language.StringConstantExpressionAst]) {
                $element.Value
            } else {
                & $unquote $element.Extent.Text
            }
        }
    })
    $typed = "$wordToComplete"
    $quote = ''
    if ($typed -match ('^' + $singleQuotes)) {
        $quote = "'"
    } elseif ($typed -match ('^' + $doubleQuotes)) {
        $quote = '"'
    }
    $cur = & $unquote $typed
    $arguments = @($words | Select-Object -Skip 1) + $cur

    # An offer as it goes on the line: in the quotes the word was begun with, or in single
    # quotes where PowerShell would read it otherwise.
    $requote = {
        param($text)
        if ($quote -eq '"') {
            return '"' + ($text -replace ('([`$]|' + $doubleQuotes + ')'), '`$1') + '"'
        }
        if ($quote -eq "'" -or $text -eq '' -or $text -match '[\s`$@#&|;,(){}<>''"\u2018-\u201E]') {
            return "'" + ($text -replace ('(' + $singleQuotes + ')'), '$1$1') + "'"
        }
        $text
    }

    $answer = @()
    $program = $words[0]
    if ($program -match '^~([\\/]|$)') {
        $program = $HOME + $program.Substring(1)
    }
    $command = Get-Command -Name $program -CommandType Application -ErrorAction Ignore |
        Select-Object -First 1
    $exitCode = $global:LASTEXITCODE
    $process = $null
    try {
        if ($command) {
            # Each word in double quotes, as a Windows program reads them back.
            $line = @(foreach ($word in @('__complete') + $arguments) {
                '"' + (($word -replace '(\\*)"', '$1$1\"') -replace '(\\+)$', '$1$1') + '"'
            }) -join ' '
            $start = [System.Diagnostics.ProcessStartInfo]::new($command.Path, $line)
            $start.UseShellExecute = $false
            $start.CreateNoWindow = $true
            $start.RedirectStandardInput = $true
            $start.RedirectStandardOutput = $true
            $start.RedirectStandardError = $true
            $start.StandardOutputEncoding = [System.Text.UTF8Encoding]::new($false)
            $start.EnvironmentVariables['TOOL_COMPLETE'] = 'powershell'
            $process = [System.Diagnostics.Process]::Start($start)
            $process.StandardInput.Close()
            $discarded = $process.StandardError.ReadToEndAsync()
            $answer = @($process.StandardOutput.ReadToEnd() -split "`r?`n")
            $process.WaitForExit()
            $null = $discarded.Wait(1000)
        }
    } catch {
        $answer = @()
    } finally {
        if ($process) { $process.Dispose() }
        $global:LASTEXITCODE = $exitCode
    }

    $offers = @()
    $kind = if ($answer.Count -gt 0) { $answer[0] } else { '' }
    if ($kind -ceq 'words') {
        $offers = @(foreach ($entry in @($answer | Select-Object -Skip 1)) {
            if ($entry -eq '') { continue }
            $text, $tip = $entry -split "`t", 2
            if (-not $tip) { $tip = $text }
            [System.Management.Automation.CompletionResult]::new(
                (& $requote $text), $text, 'ParameterValue', $tip)
        })
    } elseif ($kind -ceq 'files' -or $kind -ceq 'files=' -or $kind -ceq 'dirs' -or $kind -ceq 'dirs=') {
        $lead = if ($kind.EndsWith('=')) { $cur.Substring(0, $cur.IndexOf('=') + 1) } else { '' }
        $value = $cur.Substring($lead.Length)
        $offers = @(foreach ($file in [System.Management.Automation.CompletionCompleters]::CompleteFilename($value)) {
            if ($kind.StartsWith('dirs') -and $file.ResultType -ne 'ProviderContainer') { continue }
            $name = & $unquote ($file.CompletionText -replace '^& ', '')
            [System.Management.Automation.CompletionResult]::new(
                (& $requote ($lead + $name)), $file.ListItemText, $file.ResultType, $file.ToolTip)
        })
    }
    # Nothing to offer is said with an empty text: returning no result at all would let
    # PowerShell offer file names instead.
    if ($offers.Count -eq 0) {
        return ''
    }
    $offers
}
